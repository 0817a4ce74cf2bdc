#include "keltoadr/batch/export_command.hpp"

#include <ostream>

#include "keltoadr/batch/export_format.hpp"
#include "keltoadr/batch/file_bytes.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "model/index.hpp"
#include "model/file_io.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"
#include "text/ascii.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr export";

constexpr std::string_view kDescription =
    "Writes every live record of names.dat, in index order, as an address file in\n"
    "UTF-8: its four fields as CSV (csv-record, the default; a header row First\n"
    "Name,Last Name,Street,City), or its whole contact from the contact store\n"
    "(a record without one: its four fields, the city line read as locality,\n"
    "region and postal code) as CSV with Google's header (csv), CSV with\n"
    "Outlook's (outlook), vCard 3.0 (vcard) or 4.0 (vcard4), abook's addressbook\n"
    "file (abook) or LDIF (ldif). The database and the store are only read: a\n"
    "missing or out-of-date names.ndx is rebuilt in memory, not on disk, and a\n"
    "record changed behind the store's back is exported as the record says.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the file was written, 1 when the database could not be\n"
    "read or the file not written, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  static const std::string names = ExportFormatNames("|");
  static const std::string help = ExportFormatNames(", ") + "; csv-record is the default";
  static const std::string usage = "[--format " + names + "] [--output FILE]";
  launch::OptionSyntax format = kFormatOption;
  format.help = help;
  return {.name = "export",
          .usage = {usage},
          .description = kDescription,
          .options = {format, {"output", 'o', "FILE", "write to FILE (replaced whole) instead of standard output"}},
          .epilogue = kEpilogue};
}

int Fail(std::string_view what, std::string_view problem, std::ostream& err) {
  err << kName << ": " << what << ": " << problem << "\n";
  return 1;
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  ExportFormat format = ExportFormat::CsvRecord;
  if (std::optional<std::string> name = arguments.Value("format")) {
    std::optional<ExportFormat> named = ExportFormatNamed(*name);
    if (!named)
      return launch::UsageError(kName, Syntax(), "unknown format '" + *name + "' (" + ExportFormatNames(", ") + ")",
                                err);
    format = *named;
  }

  std::string file;
  try {
    // Read under the shared lock: never half of an import, nor a change
    // another keltoadr is making.
    const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
    model::DatabaseFiles db;
    if (model::OpenDatabaseReadOnly(db) == model::Opened::Rebuilt)
      err << kName << ": names.ndx is missing or out of date: records in the order a rebuild gives\n";
    file = WriteExport(format, model::LiveRecords(db));
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
  std::optional<std::string> output = arguments.Value("output");
  if (output && *output != "-") {
    if (auto written = WriteWholeFile(*output, file)) return Fail(*output, *written, err);
    return 0;
  }
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.flush();
  return out ? 0 : Fail("standard output", "write error", err);
}

}  // namespace

interchange::Person PersonOf(const model::RecordBytes& record) {
  interchange::Person person;
  std::string_view bytes(record.data(), record.size());
  std::size_t at = 0;  // the fields lie in the record in the order of kFields
  for (interchange::Field field : interchange::kFields) {
    person[field] = text::TrimEnd(bytes.substr(at, interchange::FieldWidth(field)));
    at += interchange::FieldWidth(field);
  }
  return person;
}

launch::Subcommand ExportCommand() {
  return {Syntax(), "write the records or their whole contacts as a CSV, vCard, abook or LDIF file", Run};
}

}  // namespace kelto::keltoadr::batch
