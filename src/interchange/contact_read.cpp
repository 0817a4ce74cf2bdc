/*
 * Chooses the reader for a contact file and passes the sink on to it. ReadContacts collects into a
 * vector through ReadContactsInto, which decodes the bytes to UTF-8 and hands them to
 * ReadContactText, where the switch on the format is. A format the caller gives wins over the one
 * DetectContactFormat finds in the content.
 */
#include "interchange/contact_read.hpp"

#include "interchange/abook_contact.hpp"
#include "interchange/csv_contact_reader.hpp"
#include "interchange/input_text.hpp"
#include "interchange/ldif_contact.hpp"
#include "interchange/vcard_contact_reader.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

constexpr std::pair<ContactFormat, std::string_view> kNames[] = {
    {ContactFormat::Vcard, "vcard"},
    {ContactFormat::Csv, "csv"},
    {ContactFormat::Abook, "abook"},
    {ContactFormat::Ldif, "ldif"},
};

bool IsLdifStart(std::string_view line) {
  // rfind from position 0 can match only at the start, so it tests the prefix without searching
  // the line.
  std::string lower = text::AsciiLower(line);
  return lower.rfind("dn:", 0) == 0 || lower.rfind("version:", 0) == 0;
}

}  // namespace

// The comparison is exact: "vCard" or "CSV" yields nothing.
std::optional<ContactFormat> ContactFormatNamed(std::string_view name) {
  for (const auto& [format, n] : kNames) {
    if (n == name) return format;
  }
  return std::nullopt;
}

ContactFormat DetectContactFormat(std::string_view text) {
  // Tested without leaving '#' lines aside, unlike the formats below: a comment line ahead of
  // BEGIN:VCARD means the text is not taken for vCard.
  if (text::AsciiUpper(FirstNonBlankLine(text)) == "BEGIN:VCARD") return ContactFormat::Vcard;
  std::string_view first = FirstNonBlankLine(text, '#');
  if (text::AsciiLower(first) == "[format]") return ContactFormat::Abook;
  if (IsLdifStart(first)) return ContactFormat::Ldif;
  // CSV has no mark of its own, so it must come last; text that is empty or unrecognised ends up
  // here as well.
  return ContactFormat::Csv;
}

bool ReadContactsInto(std::string bytes, std::optional<ContactFormat> format, const CsvNaming& naming,
                      const ContactSink& sink) {
  InputText input = DecodeInput(std::move(bytes));
  // The reader gets a view of input.utf8, so input has to live until this call returns.
  ReadContactText(input.utf8, format, naming, sink);
  return input.windows1252;
}

void ReadContactText(std::string_view utf8, std::optional<ContactFormat> format, const CsvNaming& naming,
                     const ContactSink& sink) {
  switch (format.value_or(DetectContactFormat(utf8))) {
    case ContactFormat::Vcard: ReadVcardContacts(utf8, sink); break;
    case ContactFormat::Csv: ReadCsvContacts(utf8, naming, sink); break;
    case ContactFormat::Abook: ReadAbookContacts(utf8, sink); break;
    case ContactFormat::Ldif: ReadLdifContacts(utf8, sink); break;
  }
}

std::vector<ReadContact> ReadContacts(std::string_view bytes, std::optional<ContactFormat> format,
                                      const CsvNaming& naming) {
  std::vector<ReadContact> contacts;
  // ReadContactsInto takes its bytes over, hence the copy of the caller's view. The sink always
  // answers true, so no contact makes the reading stop early.
  ReadContactsInto(std::string(bytes), format, naming, [&](ReadContact&& c) {
    contacts.push_back(std::move(c));
    return true;
  });
  return contacts;
}

}  // namespace kelto::interchange
