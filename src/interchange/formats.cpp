/*
 * Ties each format to its reader and writer through one table, so that callers can read, write,
 * name or detect a format without knowing the functions behind it. Reading from bytes decodes them
 * first, then picks the format given or the one detected and streams each person to the sink.
 */
#include "interchange/formats.hpp"

#include "interchange/abook_reader.hpp"
#include "interchange/abook_writer.hpp"
#include "interchange/csv_reader.hpp"
#include "interchange/csv_writer.hpp"
#include "interchange/input_text.hpp"
#include "interchange/vcard_reader.hpp"
#include "interchange/vcard_writer.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

struct FormatInfo {
  Format format;
  std::string_view name;
  void (*read)(std::string_view, const PersonSink&);
  std::string (*write)(const std::vector<Person>&);
};

// InfoOf uses the enum's value as the index, so the entries must stand in the order of Format's
// values.
constexpr FormatInfo kFormats[] = {
    {Format::Csv, "csv", ReadCsv, WriteCsv},
    {Format::Vcard, "vcard", ReadVcard, WriteVcard},
    {Format::Abook, "abook", ReadAbook, WriteAbook},
};

const FormatInfo& InfoOf(Format format) { return kFormats[static_cast<int>(format)]; }

}  // namespace

std::optional<Format> FormatNamed(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    if (info.name == name) return info.format;
  }
  return std::nullopt;
}

std::string_view FormatName(Format format) { return InfoOf(format).name; }

// CSV is the fallback for whatever bears neither mark, so detection itself refuses nothing.
Format DetectFormat(std::string_view text) {
  if (text::AsciiUpper(FirstNonBlankLine(text)) == "BEGIN:VCARD") return Format::Vcard;
  if (text::AsciiLower(FirstNonBlankLine(text, '#')) == "[format]") return Format::Abook;
  return Format::Csv;
}

bool ReadAddressesInto(std::string bytes, std::optional<Format> format, const PersonSink& sink) {
  InputText input = DecodeInput(std::move(bytes));
  // The reader gets only a view, so input has to live until this call returns.
  ReadTextInto(input.utf8, format, sink);
  return input.windows1252;
}

void ReadTextInto(std::string_view utf8, std::optional<Format> format, const PersonSink& sink) {
  InfoOf(format.value_or(DetectFormat(utf8))).read(utf8, sink);
}

ReadResult ReadAddresses(std::string_view bytes, std::optional<Format> format) {
  ReadResult result;
  result.windows1252 = ReadAddressesInto(std::string(bytes), format, [&](ReadPerson&& p) {
    result.people.push_back(std::move(p));
    // Always asks for more, so every person read is collected.
    return true;
  });
  return result;
}

std::string WriteAddresses(Format format, const std::vector<Person>& people) { return InfoOf(format).write(people); }

}  // namespace kelto::interchange
