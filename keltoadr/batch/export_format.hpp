#pragma once
// The formats keltoadr export writes, by the name --format gives them:
// the records' four fields as they are (csv-record), or their whole
// contacts as another address book imports them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

enum class ExportFormat { CsvRecord, GoogleCsv, OutlookCsv, Vcard3, Vcard4, Abook, Ldif, Vdir };

// "csv-record", "csv", "outlook", "vcard", "vcard4", "abook", "ldif", "vdir".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// The names, for a usage line: "csv-record|csv|...".
std::string ExportFormatNames(std::string_view separator);

// The live records (in the order given) as a file in format, UTF-8; the
// whole contacts from the store where there is one (batch/record_contacts.hpp).
// Nothing for a vdir, a folder of files (batch/vdir_export.hpp).
std::string WriteExport(ExportFormat format, const std::vector<model::AddressRecord>& records);

}  // namespace kelto::keltoadr::batch
