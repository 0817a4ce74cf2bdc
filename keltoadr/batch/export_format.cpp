/*
 * Keeps one table that ties a format's name, its enum value and its writer together, and answers
 * name lookups, name lists and the export itself from it. The records arrive already chosen and
 * ordered. Every format but csv-record has them turned into contacts first; csv-record encodes
 * them back to bytes and splits those into fields.
 */
#include "keltoadr/batch/export_format.hpp"

#include <functional>

#include "interchange/abook_contact.hpp"
#include "interchange/csv_contact_writer.hpp"
#include "interchange/formats.hpp"
#include "interchange/ldif_contact.hpp"
#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/export_command.hpp"
#include "keltoadr/batch/record_contacts.hpp"

namespace kelto::keltoadr::batch {
namespace {

using ContactWriter = std::function<std::string(const std::vector<model::Contact>&)>;

struct Named {
  std::string_view name;
  ExportFormat format;
  ContactWriter write;  // empty: the four fields, not the contacts
};

const std::vector<Named>& Formats() {
  // The order of the rows is the order in which the names are listed. The vdir row needs a writer
  // that returns nothing, because an empty one would select the four fields.
  static const std::vector<Named> formats = {
      {"csv-record", ExportFormat::CsvRecord, {}},
      {"csv", ExportFormat::GoogleCsv, interchange::WriteGoogleCsv},
      {"outlook", ExportFormat::OutlookCsv, interchange::WriteOutlookCsv},
      {"vcard", ExportFormat::Vcard3,
       [](const auto& c) { return interchange::WriteVcardContacts(c, interchange::VcardVersion::V3); }},
      {"vcard4", ExportFormat::Vcard4,
       [](const auto& c) { return interchange::WriteVcardContacts(c, interchange::VcardVersion::V4); }},
      {"abook", ExportFormat::Abook, interchange::WriteAbookContacts},
      {"ldif", ExportFormat::Ldif, interchange::WriteLdifContacts},
      {"vdir", ExportFormat::Vdir, [](const auto&) { return std::string(); }},
  };
  return formats;
}

std::string WriteRecordFields(const std::vector<model::AddressRecord>& records) {
  std::vector<interchange::Person> people;
  people.reserve(records.size());
  // PersonOf reads fixed-width bytes, so each record is encoded again before it is split.
  for (const model::AddressRecord& record : records) people.push_back(PersonOf(model::EncodeRecord(record)));
  return interchange::WriteAddresses(interchange::Format::Csv, people);
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  for (const Named& f : Formats()) {
    if (f.name == name) return f.format;
  }
  return std::nullopt;
}

std::string ExportFormatNames(std::string_view separator) {
  std::string names;
  // No separator goes before the first name: "|" gives "csv-record|csv|outlook" and so on.
  for (const Named& f : Formats()) names.append(names.empty() ? "" : separator).append(f.name);
  return names;
}

std::string WriteExport(ExportFormat format, const std::vector<model::AddressRecord>& records) {
  for (const Named& f : Formats()) {
    // Without a writer ContactsOfRecords is not called, so csv-record does not depend on the
    // contact store.
    if (f.format == format) return f.write ? f.write(ContactsOfRecords(records)) : WriteRecordFields(records);
  }
  return {};
}

}  // namespace kelto::keltoadr::batch
