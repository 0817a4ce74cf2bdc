#include "keltoadr/batch/import_command.hpp"

#include <algorithm>
#include <ostream>

#include "keltoadr/batch/address_input.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "keltoadr/batch/freed_memory.hpp"
#include "keltoadr/batch/import_intake.hpp"
#include "keltoadr/batch/import_plan.hpp"
#include "keltoadr/batch/import_report.hpp"
#include "interchange/csv_columns.hpp"
#include "model/file_io.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr import";

constexpr std::string_view kDescription =
    "Adds the people of address files to names.dat as new records, appended at\n"
    "its end, and files them in names.ndx: all of them, or after any failure\n"
    "(a file that cannot be read, a full disk, more than 32767 records, the\n"
    "command killed) none. Each file's format is taken from --format, else from\n"
    "its content: vCard (2.1, 3.0, 4.0) when it begins with BEGIN:VCARD, abook's\n"
    "addressbook file when it begins with [format], else CSV. A file that is not\n"
    "UTF-8 is read as Windows-1252. Text is converted to code page 437: letters\n"
    "it lacks are transliterated, characters without a form dropped; fields\n"
    "longer than their width (10, 15, 25, 30) are cut. A person without a last\n"
    "name, or whose name is on file already or earlier in the import, is skipped.\n"
    "Every person changed or skipped is reported on standard error with its file\n"
    "and line, then a summary.";

// words in lines of at most 78 columns, each indented by two blanks.
std::string Wrapped(std::string_view words) {
  std::string text, line = " ";
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = std::min(words.find(' ', at), words.size());
    std::string_view word = words.substr(at, end - at);
    if (line.size() + 1 + word.size() > 78) {
      text += line + "\n";
      line = " ";
    }
    line += " ";
    line += word;
    at = end + 1;
  }
  return text + line + "\n";
}

std::string Epilogue() {
  return "CSV: RFC 4180, separated by commas, or by semicolons or tabs when the\n"
         "header row is; the header's column names (case and blanks ignored):\n" +
         Wrapped(interchange::KnownColumnNames() + ".") +
         "City, state and postal code are joined into the city field. A file whose\n"
         "first row names none of them is read as first name, last name, street,\n"
         "city.\n"
         "\n"
         "Exit status: 0 when every person was imported unchanged, 1 when some were\n"
         "changed or skipped (nothing is written when all are skipped), 2 for a\n"
         "usage error, a file that cannot be read as addresses, or a database that\n"
         "cannot take the import (nothing written).\n";
}

launch::CommandSyntax Syntax() {
  static const std::string epilogue = Epilogue();
  launch::OptionSyntax format = kFormatOption;
  format.help = "read every FILE as csv, vcard or abook";
  return {.name = "import",
          .usage = {"[--format csv|vcard|abook] [--check] FILE..."},
          .description = kDescription,
          .options = {format, {"check", 0, "", "read and report everything, write nothing"}},
          .minOperands = 1,
          .maxOperands = -1,
          .epilogue = epilogue};
}

struct FilesRead {
  std::vector<SourceFile> files;
  std::string tooMany;  // where the people to add passed what names.dat can hold, if they did
};

// Every file read, until the people to add are more than any database can
// take; the ones that cannot be read as addresses reported.
FilesRead Read(const launch::Arguments& arguments, std::optional<interchange::Format> format, int& unreadable,
               std::ostream& err) {
  ImportIntake intake;
  std::vector<SourceFile> files;
  for (const std::string& name : arguments.operands) {
    AddressInput input = ReadAddressInput(name);
    if (!input.problem.empty()) {
      err << name << ": cannot be read: " << input.problem << "\n";
      ++unreadable;
      if (input.interrupted) break;  // asked to stop: no wait on the next file
      continue;
    }
    SourceFile file{name, {}};
    try {
      file.windows1252 = interchange::ReadAddressesInto(std::move(input.bytes), format, intake.Into(file));
    } catch (const interchange::ReadError& e) {
      err << name << (e.Line() > 0 ? ":" + std::to_string(e.Line()) : "") << ": " << e.Reason() << "\n";
      ++unreadable;
      continue;
    }
    files.push_back(std::move(file));
    if (!intake.TooMany().empty()) break;
  }
  return {std::move(files), intake.TooMany()};
}

int NothingImported(std::string_view why, std::ostream& err) {
  err << kName << ": nothing imported: " << why << "\n";
  return 2;
}

// Whether the database has room for the plan's records; reported if not.
bool HasRoom(const ImportPlan& plan, const std::vector<SourceFile>& files, int onFile, std::ostream& err) {
  if (plan.added <= static_cast<std::size_t>(model::kMaxRecords - onFile)) return true;
  err << ReportLines(plan, files);
  NothingImported("names.dat holds " + std::to_string(onFile) + " records and " + std::to_string(plan.added) +
                      " more would pass " + std::to_string(model::kMaxRecords),
                  err);
  return false;
}

// The plan carried out: the exit status. It was made against the index
// read (readIndex); made again when the database has changed since. The
// report is made before the records are, which take the place of the
// people read, so that the two are not held at once.
int Import(std::vector<SourceFile> files, ImportPlan plan, const model::Index& readIndex, std::ostream& err) {
  model::DatabaseFiles db;
  std::optional<std::string> report;  // once the people read are let go
  int status = 0;
  try {
    // Held from the database read again to the last write, so that no
    // keltoadr changes it in between and none sees half of the import.
    const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
    model::OpenOrRebuild(db);
    if (db.Index != readIndex) plan = PlanImport(files, db.Index);
    if (!HasRoom(plan, files, db.RecordCount(), err)) return 2;
    report = ReportLines(plan, files);
    std::string summary = Summary(plan);
    status = AnyChangedOrSkipped(plan) ? 1 : 0;
    model::NewRecords added = TakeAdded(std::move(plan), std::move(files));
    ReturnFreedPages();    // the people's, before the append makes its index and records
    model::CountChange();  // every keltoadr reads the files again, even if this import is cut off
    model::AppendRecords(db, std::move(added));
    *report += summary + "\n";
  } catch (const sys::Failure& failure) {
    err << (report ? *report : ReportLines(plan, files));
    return NothingImported(model::FailureText(failure), err);
  }
  err << *report;
  return status;
}

int Run(const launch::Arguments& arguments, std::ostream&, std::ostream& err) {
  std::string problem;
  std::optional<interchange::Format> format = FormatOption(arguments, problem);
  if (!problem.empty()) return launch::UsageError(kName, Syntax(), problem, err);

  MapLargeBlocks();
  int unreadable = 0;
  auto [files, tooMany] = Read(arguments, format, unreadable, err);
  // Planned first against the database as it is, without writing: a check,
  // a file that cannot be read or nobody to add leave the files untouched.
  ImportPlan plan;
  model::Index index;
  try {
    const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);  // no change half seen
    model::DatabaseFiles db;
    model::OpenDatabaseReadOnly(db);
    plan = PlanImport(files, db.Index);
    index = std::move(db.Index);
  } catch (const sys::Failure& failure) {
    return NothingImported(model::FailureText(failure), err);
  }
  if (unreadable > 0) {
    err << ReportLines(plan, files);
    return NothingImported(
        std::to_string(unreadable) + (unreadable == 1 ? " file" : " files") + " could not be read as addresses", err);
  }
  if (!tooMany.empty()) {
    err << ReportLines(plan, files);
    return NothingImported(
        tooMany + ": more than " + std::to_string(model::kMaxRecords) + " people to add, more than names.dat can hold",
        err);
  }
  if (!HasRoom(plan, files, static_cast<int>(index.size()), err)) return 2;
  if (arguments.Has("check") || plan.added == 0) {
    err << ReportLines(plan, files) << Summary(plan) << (arguments.Has("check") ? " (--check: nothing written)" : "")
        << "\n";
    return AnyChangedOrSkipped(plan) ? 1 : 0;
  }
  return Import(std::move(files), std::move(plan), index, err);
}

}  // namespace

launch::Subcommand ImportCommand() { return {Syntax(), "add the people of CSV, vCard or abook files as records", Run}; }

}  // namespace kelto::keltoadr::batch
