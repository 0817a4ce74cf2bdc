/*
 * Checks the options, then exports in one of two ways. A vdir goes to its own routine, which
 * writes a folder and may change the store; the other formats are built whole in memory under a
 * shared lock and then written to a file or to standard output. Building first means that a
 * database that cannot be read leaves the output file as it was. Messages, the vdir's tally among
 * them, go to the error stream, so standard output carries just the exported bytes.
 */
#include "keltoadr/batch/export_command.hpp"

#include <ostream>

#include "keltoadr/batch/export_format.hpp"
#include "keltoadr/batch/file_bytes.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "keltoadr/batch/read_lock.hpp"
#include "keltoadr/batch/vdir_export.hpp"
#include "model/file_io.hpp"
#include "model/index.hpp"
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
    "record changed behind the store's back is exported as the record says.\n"
    "\n"
    "--format vdir --output DIR writes each contact as a vCard 3.0 file of its\n"
    "own in the folder DIR, made if missing, named by its UID (a UID that is not\n"
    "a plain file name: by a hash of it), each put in place by a rename; a\n"
    "contact without a UID is given one, kept in the store. A file changed in\n"
    "DIR since the last export or import of DIR is not replaced (import DIR\n"
    "first), and the file of a contact deleted here is removed while it is\n"
    "still as written.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the file was written, 1 when the database could not be\n"
    "read or the file not written (a vdir: a card not replaced), 2 for a usage\n"
    "error.\n";

launch::CommandSyntax Syntax() {
  // Kept for the program's life, so a view of them in the returned syntax stays valid. The names
  // come from the format table, so a row added there shows up in the usage and the help.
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

// The vdir: changes the store (UIDs given, what each file holds), so it
// takes the exclusive lock where the other formats only read.
int RunVdir(const std::string& dir, std::ostream& err) {
  try {
    const VdirExport done = ExportVdir(dir);
    // Problems do not suppress the tally: with 5 cards written and 1 not replaced, both the
    // problem and the counts are printed, and the status is 1.
    for (const std::string& problem : done.Problems) err << kName << ": " << problem << "\n";
    err << kName << ": " << dir << ": " << done.Written << " written, " << done.Unchanged << " unchanged, "
        << done.Removed << " removed\n";
    return done.Problems.empty() ? 0 : 1;
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  // Stays csv-record when --format is not given; an unknown name is a usage error before any lock
  // is taken.
  ExportFormat format = ExportFormat::CsvRecord;
  if (std::optional<std::string> name = arguments.Value("format")) {
    std::optional<ExportFormat> named = ExportFormatNamed(*name);
    if (!named)
      return launch::UsageError(kName, Syntax(), "unknown format '" + *name + "' (" + ExportFormatNames(", ") + ")",
                                err);
    format = *named;
  }
  // Has to branch off before the shared lock below is taken, because the vdir needs the exclusive
  // one.
  if (format == ExportFormat::Vdir) {
    const std::optional<std::string> dir = arguments.Value("output");
    // A folder cannot go to standard output, so "-" is refused here though the other formats
    // accept it.
    if (!dir || *dir == "-") return launch::UsageError(kName, Syntax(), "--format vdir needs --output DIR", err);
    return RunVdir(*dir, err);
  }

  std::string file;
  try {
    // Read under the shared lock: never half of an import, nor a change
    // another keltoadr is making.
    const model::FileLock lock = LockForReading();
    model::DatabaseFiles db;
    // A rebuilt index is worth a warning but no failure: the export goes on, in the rebuilt order.
    if (model::OpenDatabaseReadOnly(db) == model::Opened::Rebuilt)
      err << kName << ": names.ndx is missing or out of date: records in the order a rebuild gives\n";
    // The whole export is held in memory, so the lock ends with this block and a slow disk or pipe
    // does not keep other users waiting.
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
  // Flushed before the stream is tested, since a full disk may show up only when the buffered
  // bytes are written.
  out.flush();
  return out ? 0 : Fail("standard output", "write error", err);
}

}  // namespace

// Cuts the record at running offsets, each field starting where the widths before it end: after a
// field 10 wide, one 20 wide would be bytes 10 to 29. Trailing blanks are padding and are dropped.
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
