#include "keltoadr/batch/export_command.hpp"

#include <ostream>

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
    "Writes every live record of names.dat, in index order, as an address file:\n"
    "CSV (the default; a header row First Name,Last Name,Street,City), vCard 3.0\n"
    "or abook's addressbook file, in UTF-8. The database is only read: a missing\n"
    "or out-of-date names.ndx is rebuilt in memory, not on disk.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the file was written, 1 when the database could not be\n"
    "read or the file not written, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  launch::OptionSyntax format = kFormatOption;
  format.help = "csv (the default), vcard or abook";
  return {.name = "export",
          .usage = {"[--format csv|vcard|abook] [--output FILE]"},
          .description = kDescription,
          .options = {format, {"output", 'o', "FILE", "write to FILE (replaced whole) instead of standard output"}},
          .epilogue = kEpilogue};
}

int Fail(std::string_view what, std::string_view problem, std::ostream& err) {
  err << kName << ": " << what << ": " << problem << "\n";
  return 1;
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<interchange::Format> format = FormatOption(arguments, problem);
  if (!problem.empty()) return launch::UsageError(kName, Syntax(), problem, err);

  std::string file;
  try {
    // Read under the shared lock: never half of an import, nor a change
    // another keltoadr is making.
    const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
    model::DatabaseFiles db;
    if (model::OpenDatabaseReadOnly(db) == model::Opened::Rebuilt)
      err << kName << ": names.ndx is missing or out of date: records in the order a rebuild gives\n";
    std::vector<interchange::Person> people;
    people.reserve(static_cast<std::size_t>(db.RecordCount()));
    model::VisitLiveRecords(db, [&](const model::RecordBytes& record) { people.push_back(PersonOf(record)); });
    file = interchange::WriteAddresses(format.value_or(interchange::Format::Csv), people);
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

launch::Subcommand ExportCommand() { return {Syntax(), "write the records as a CSV, vCard or abook file", Run}; }

}  // namespace kelto::keltoadr::batch
