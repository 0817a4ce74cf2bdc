#include "keltoadr/batch/import_command.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <system_error>

#include "keltoadr/batch/address_input.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "system/freed_memory.hpp"
#include "keltoadr/batch/import_intake.hpp"
#include "keltoadr/batch/import_merge_plan.hpp"
#include "keltoadr/batch/import_plan.hpp"
#include "keltoadr/batch/import_on_file.hpp"
#include "keltoadr/batch/import_report.hpp"
#include "keltoadr/batch/import_write.hpp"
#include "keltoadr/batch/vdir_file_name.hpp"
#include "keltoadr/batch/vdir_import.hpp"
#include "interchange/contact_read.hpp"
#include "interchange/csv_contact_columns.hpp"
#include "model/command_store.hpp"
#include "model/store_agreement.hpp"
#include "model/file_io.hpp"
#include "model/home_country.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr import";

constexpr std::string_view kDescription =
    "Adds the people of contact files to names.dat as new records, appended at\n"
    "its end, files them in names.ndx and keeps each whole contact in the\n"
    "contact store, contacts.db: all of them, or after any failure (a file that\n"
    "cannot be read, a full disk, more than 32767 records, the command killed)\n"
    "none. Each file's format is taken from --format, else from its content:\n"
    "vCard (2.1, 3.0, 4.0) when it begins with BEGIN:VCARD, abook's addressbook\n"
    "file when it begins with [format], LDIF when it begins with dn: or\n"
    "version:, else CSV. A file that is not UTF-8 is read as Windows-1252. Each\n"
    "contact is projected onto its record: the name, the first address's street\n"
    "and its town line in its country's form, converted to code page 437 and cut\n"
    "to the widths 10, 15, 25 and 30; the store keeps everything whole. A\n"
    "contact with a given name only, an organisation only or a formatted name\n"
    "only is kept with that name as its last name. A person is skipped only when\n"
    "it has no name, when code page 437 can show no letter of its name, or when\n"
    "the same name at the same addresses (case, blanks and punctuation aside) is\n"
    "on file or earlier in the import. With --merge, a person the duplicate rules\n"
    "of keltoadr duplicates take for a contact on file, or for a person earlier\n"
    "in the import, is merged into that contact as keltoadr merge merges (the\n"
    "contact on file of the lowest slot is kept; nothing of either is dropped,\n"
    "a blank field of its record is filled) instead of being added or skipped.\n"
    "Every person skipped or whose record is shortened is reported on standard\n"
    "error with its file and line, then a summary counts each kind once.\n"
    "\n"
    "keltoadr import DIR reads a folder holding .vcf files as a vdir, one vCard\n"
    "a file (as keltoadr export --format vdir writes it and khard keeps it): a\n"
    "card whose UID a contact has updates that contact, merged with the changes\n"
    "made here since the last export or import of DIR (a property changed on\n"
    "both sides takes the folder's value, with --prefer local this side's, the\n"
    "other kept here as a lost value), and is never added again; a card of\n"
    "another UID is added as a person of a file is. A card removed from DIR\n"
    "since leaves its contact here, reported. Each card is one change: an\n"
    "import cut off is completed by the next.";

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
         Wrapped(interchange::ColumnListNames() + ",") +
         "and the headers the common address books export, in English, German,\n"
         "French, Spanish, Italian, Dutch and Portuguese; other columns are kept in\n"
         "the store. A file whose first row names none of them is refused; name the\n"
         "columns of a file without a header with --columns, e.g.\n"
         "--columns first,last,street,city.\n"
         "\n"
         "Exit status: 0 when every person was kept whole in the store (the report\n"
         "still lists what the record shortened), 1 when some were skipped (nothing\n"
         "is written when all are), 2 for a usage error, a file that cannot be read\n"
         "as contacts, or a database that cannot take the import (nothing written).\n";
}

launch::CommandSyntax Syntax() {
  static const std::string epilogue = Epilogue();
  launch::OptionSyntax format = kFormatOption;
  format.help = "read every FILE as csv, vcard, abook or ldif";
  return {.name = "import",
          .usage = {"[--format csv|vcard|abook|ldif] [--columns LIST] [--merge] [--check] FILE...",
                    "[--prefer local|folder] DIR"},
          .description = kDescription,
          .options = {format,
                      {"columns", 0, "LIST", "the columns of CSV files without a header, separated by commas"},
                      {"merge", 0, "", "merge people found on file or earlier in the import into that contact"},
                      {"check", 0, "", "read and report everything, write nothing"},
                      {"prefer", 0, "SIDE", "folder (the default) or local: who wins a conflict in a vdir"}},
          .minOperands = 1,
          .maxOperands = -1,
          .epilogue = epilogue};
}

// How the files are read: their format when --format gives it, and the
// columns of CSV files without a header when --columns does.
struct Reading {
  std::optional<interchange::ContactFormat> format;
  interchange::CsvNaming naming;
};

// The reading the options ask for; problem set when they name none.
Reading ReadingOf(const launch::Arguments& arguments, std::string& problem) {
  Reading reading;
  if (std::optional<std::string> name = arguments.Value("format")) {
    reading.format = interchange::ContactFormatNamed(*name);
    if (!reading.format) problem = "unknown format '" + *name + "' (csv, vcard, abook or ldif)";
  }
  if (std::optional<std::string> list = arguments.Value("columns")) {
    for (std::size_t at = 0; at <= list->size();) {
      const std::size_t end = std::min(list->find(',', at), list->size());
      reading.naming.columns.push_back(list->substr(at, end - at));
      at = end + 1;
    }
  }
  return reading;
}

struct FilesRead {
  std::vector<SourceFile> files;
  std::string tooMany;  // where the people to add passed what names.dat can hold, if they did
};

// Every file read, until the people to add are more than any database can
// take; the ones that cannot be read as contacts reported.
FilesRead Read(const launch::Arguments& arguments, const Reading& reading, int& unreadable, std::ostream& err) {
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
      file.windows1252 =
          interchange::ReadContactsInto(std::move(input.bytes), reading.format, reading.naming, intake.Into(file));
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

// The plan against the contacts on file: merging them with the people the
// duplicate rules find, or not.
ImportPlan PlanAgainst(const std::vector<SourceFile>& files, const KeysOnFile& keys,
                       const std::function<ContactsOnFile()>& onFile, bool merging) {
  if (!merging) return PlanImport(files, keys);
  return PlanMergingImport(files, keys, onFile(), model::HomeCountry());
}

// Whether carrying the plan out writes anything.
bool Writes(const ImportPlan& plan) { return plan.added > 0 || !plan.onFile.empty() || !plan.mergedAdded.empty(); }

int NothingImported(std::string_view why, std::ostream& err) {
  err << kName << ": nothing imported: " << why << "\n";
  return 2;
}

// A folder with a card in it is a vdir; any other stays refused as a file
// that cannot be read, so that a folder named by mistake imports nothing.
bool IsVdir(const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_directory(name, error)) return false;
  for (std::filesystem::directory_iterator entry(name, error), end; !error && entry != end; entry.increment(error))
    if (IsVdirCardName(entry->path().filename().string())) return true;
  return false;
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

// The plan carried out (keltoadr/batch/import_write.hpp gives the order of
// the writes): the exit status. The plan made for the check, against the
// keys checked, is made again if the store as the lock finds it (made from
// the records when there is none) holds others, and always for --merge,
// whose plan depends on the whole contacts. The report is made before
// the records are, which take the place of the people read, so that the two
// are not held at once.
int Import(std::vector<SourceFile> files, ImportPlan plan, KeysOnFile checked, bool merging, std::ostream& err) {
  model::DatabaseFiles db;
  std::optional<std::string> report;  // once the people read are let go
  int status = 0;
  try {
    // Held from the database read again to the last write, so that no
    // keltoadr changes it in between and none sees half of the import.
    const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
    model::OpenOrRebuild(db);
    model::CommandStore command = model::OpenStoreForCommand(db.Names);
    if (command.Reprojected > 0) err << "keltoadr import: " << model::BroughtUpNotice(command.Reprojected) << "\n";
    if (merging) {  // the contacts on file may differ with the same keys
      plan = {};
      plan = PlanAgainst(
          files, KeysInStore(command.Store), [&] { return ContactsInStore(command.Store); }, true);
    } else {
      plan = PlanAgain(files, std::move(plan), std::move(checked), KeysInStore(command.Store));
    }
    if (!HasRoom(plan, files, db.RecordCount(), err)) return 2;
    report = ReportLines(plan, files);
    std::string summary = Summary(plan);
    status = AnyNotKept(plan) ? 1 : 0;
    model::CountChange();  // every keltoadr reads the files again, even if this import is cut off
    WriteImport(db, command.Store, std::move(plan), std::move(files));
    *report += summary + "\n";
  } catch (const sys::Failure& failure) {
    err << (report ? *report : ReportLines(plan, files));
    return NothingImported(model::FailureText(failure), err);
  }
  err << *report;
  return status;
}

// The keys on file as a check sees them, without writing: the store's when
// it agrees with names.dat, else the records', which are believed (the
// import brings the store up to them before it plans again).
struct OnFile {
  KeysOnFile keys;
  ContactsOnFile contacts;  // for --merge only
};
OnFile OnFileToCheck(const model::DatabaseFiles& db, bool merging) {
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  if (store && !model::NamesChanged(*store, db.Names))
    return {KeysInStore(*store), merging ? ContactsInStore(*store) : ContactsOnFile{}};
  return {KeysInRecords(db.Names), merging ? ContactsInRecords(db.Names) : ContactsOnFile{}};
}

// A vdir's cards taken in: 0, or 1 with a conflict or a card skipped or gone,
// 2 when the folder or the database could not be used.
int RunVdir(const launch::Arguments& arguments, std::ostream& err) {
  const std::string& dir = arguments.operands.front();
  if (arguments.operands.size() > 1 || arguments.Has("format") || arguments.Has("columns") || arguments.Has("check") ||
      arguments.Has("merge"))
    return launch::UsageError(kName, Syntax(),
                              "a folder is imported alone, without --format, --columns, --merge or --check", err);
  const std::string prefer = arguments.Value("prefer").value_or("folder");
  if (prefer != "folder" && prefer != "local")
    return launch::UsageError(kName, Syntax(), "--prefer is folder or local, not '" + prefer + "'", err);
  try {
    const VdirImport done = ImportVdir(dir, prefer == "local" ? model::MergeWinner::Local : model::MergeWinner::Remote);
    for (const std::string& problem : done.Problems) err << kName << ": " << problem << "\n";
    err << kName << ": " << dir << ": " << done.Read << " cards read: " << done.Added << " added, " << done.Updated
        << " updated, " << done.Merged << " merged\n";
    return done.Problems.empty() ? 0 : 1;
  } catch (const sys::Failure& failure) {
    return NothingImported(model::FailureText(failure), err);
  }
}

int Run(const launch::Arguments& arguments, std::ostream&, std::ostream& err) {
  if (std::ranges::any_of(arguments.operands, [](const std::string& name) { return IsVdir(name); }))
    return RunVdir(arguments, err);
  if (arguments.Has("prefer"))
    return launch::UsageError(kName, Syntax(), "--prefer is for a folder (a vdir) only", err);
  std::string problem;
  const Reading reading = ReadingOf(arguments, problem);
  if (!problem.empty()) return launch::UsageError(kName, Syntax(), problem, err);

  sys::MapLargeBlocks();
  int unreadable = 0;
  auto [files, tooMany] = Read(arguments, reading, unreadable, err);
  // Planned first against the database as it is, without writing: a check,
  // a file that cannot be read or nobody to add leave the files untouched.
  const bool merging = arguments.Has("merge");
  ImportPlan plan;
  KeysOnFile checked;  // what the plan was made against
  int onFile = 0;
  try {
    const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);  // no change half seen
    model::DatabaseFiles db;
    model::OpenDatabaseReadOnly(db);
    OnFile found = OnFileToCheck(db, merging);
    checked = std::move(found.keys);
    plan = PlanAgainst(
        files, checked, [&] { return std::move(found.contacts); }, merging);
    onFile = db.RecordCount();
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
  if (!HasRoom(plan, files, onFile, err)) return 2;
  if (arguments.Has("check") || !Writes(plan)) {
    err << ReportLines(plan, files) << Summary(plan) << (arguments.Has("check") ? " (--check: nothing written)" : "")
        << "\n";
    return AnyNotKept(plan) ? 1 : 0;
  }
  return Import(std::move(files), std::move(plan), std::move(checked), merging, err);
}

}  // namespace

launch::Subcommand ImportCommand() {
  return {Syntax(), "add the people of CSV, vCard, abook or LDIF files as records and contacts", Run};
}

}  // namespace kelto::keltoadr::batch
