/*
 * Finds probable duplicates in two stages: LiveCandidates copies the records and their contacts
 * out of the database under a lock, then RunDuplicates compares and prints them with the lock
 * already released. However long the comparison or a slow reader of the output takes, it keeps no
 * writer waiting. The groups go to out, and messages for the user go to err.
 */
#include "keltoadr/batch/duplicates_command.hpp"

#include "keltoadr/batch/duplicates_output.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "keltoadr/batch/read_lock.hpp"
#include "model/file_io.hpp"
#include "model/home_country.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr duplicates";

constexpr std::string_view kDescription =
    "Lists the groups of live contacts that are probably one person, each with\n"
    "its reasons: the same e-mail address (case ignored); the same phone number\n"
    "(read in the home country's numbering, KELTO_COUNTRY else the locale's\n"
    "territory, when it has no country code); the same name (case, accents,\n"
    "blanks and punctuation ignored) with the same postal code or first street\n"
    "line; or a name that differs only in its spelling in Latin letters, by an\n"
    "initial or by a short form (Bob, Robert) when a postal code, street or\n"
    "phone number agrees too. A name alone never groups, nor does one whose\n"
    "suffix (Jr.) differs. Each contact is shown by its slot (#12), which\n"
    "keltoadr merge takes. Nothing is written.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the database was read (with or without groups), 1 when\n"
    "it could not be, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  // A copy of the shared option, so the help text set here stays with this command.
  launch::OptionSyntax format = kFormatOption;
  format.help = "text (the default) or json";
  return {.name = "duplicates",
          .usage = {"[--format text|json]"},
          .description = kDescription,
          .options = {format},
          .minOperands = 0,
          .maxOperands = 0,
          .epilogue = kEpilogue};
}

// Every live record with its contact, in index order, under the shared lock.
Candidates LiveCandidates() {
  // Declared before db, so it is destroyed after it: the lock is still held while db is torn down.
  const model::FileLock lock = LockForReading();
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  Candidates people{model::LiveRecords(db), {}};
  // Filled in a second step because it is worked out from Records, and before the return, so that
  // both come from the same hold of the lock.
  people.Contacts = ContactsOfRecords(people.Records);
  return people;
}

}  // namespace

int RunDuplicates(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string format = arguments.Value("format").value_or("text");
  // Checked before the database is opened, so a mistyped format gets its usage error even when the
  // database is busy or cannot be read.
  if (format != "text" && format != "json")
    return launch::UsageError(kName, Syntax(), "unknown format '" + format + "' (text or json)", err);
  Candidates people;
  try {
    people = LiveCandidates();
  } catch (const sys::Failure& failure) {
    // Nothing has been written to out at this point, so a failed read leaves no half-made list or
    // JSON behind.
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
  const std::vector<model::DuplicateGroup> groups = model::FindDuplicates(people.Contacts, model::HomeCountry());
  if (format == "json") {
    out << DuplicatesJson(groups, people);
  } else {
    out << DuplicatesText(groups, people);
    // Told on err and for text only: JSON output has its own document to show that there are no
    // groups. The status stays 0, since finding none is not a failure.
    if (groups.empty()) err << kName << ": no duplicates among " << people.Records.size() << " contacts\n";
  }
  // Flushed before the stream is tested, because a write still in the buffer has not failed yet; a
  // full disk would otherwise go unnoticed and give status 0.
  out.flush();
  return out ? 0 : 1;
}

launch::Subcommand DuplicatesCommand() {
  return {Syntax(), "list the contacts that are probably one person, with the reasons", RunDuplicates};
}

}  // namespace kelto::keltoadr::batch
