/*
 * Finds the records a name matches and prints their whole contacts as text or vCard. Run decides
 * whether somebody can be asked, and ShowContacts does the work: it checks the format, reads the
 * contacts through MatchingContacts, lets Chosen narrow several to one when there is a chooser,
 * and gives the rest to Write. The lock is held only while reading, so it is not kept while a
 * person thinks about the answer.
 */
#include "keltoadr/batch/show_command.hpp"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "interchange/contact_text.hpp"
#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/contact_sheet.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "keltoadr/batch/read_lock.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "model/file_io.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr show";

constexpr std::string_view kDescription =
    "Prints the whole contact of each live record whose key begins with NAME, as\n"
    "the Records Search finds it (case ignored, accents as typed on the keyboard:\n"
    "show mü finds Müller), one line per part: the name, organisation and title,\n"
    "each address, phone, e-mail address and web page with its kinds, the\n"
    "birthday, the note and the properties kept as they came. A record without a\n"
    "contact in the store shows its four fields. When several records match and\n"
    "the output is a terminal, they are listed by number to choose from;\n"
    "otherwise each is shown in turn.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when a contact was shown, 1 when no record matches, none was\n"
    "chosen or the database could not be read, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  // A copy, so that the help text of this command leaves the shared option as it is.
  launch::OptionSyntax format = kFormatOption;
  format.help = "text (the default) or vcard (vCard 3.0)";
  return {.name = "show",
          .usage = {"NAME [--format text|vcard]"},
          .description = kDescription,
          .options = {format},
          .minOperands = 1,
          .maxOperands = 1,
          .epilogue = kEpilogue};
}

// The matching records' contacts in index order, under the shared lock.
std::vector<model::Contact> MatchingContacts(std::string_view name) {
  // Held until the contacts are built, so that index, records and store are read in one state.
  const model::FileLock lock = LockForReading();
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  // The name comes as UTF-8 from the command line; the index holds code page
  // 437, which typed keys become by this same rule.
  const model::Index chosen = model::MatchingEntries(db.Index, text::Utf8ToCp437(name).text);
  // With no match, names.dat is not read through.
  if (chosen.empty()) return {};
  std::vector<model::AddressRecord> all = db.Names.ReadAll();
  std::vector<model::AddressRecord> records;
  records.reserve(chosen.size());
  // Record numbers start at 1 and the vector at 0, so record 7 is all[6]. The record is moved out,
  // which counts on no two entries of chosen naming the same one.
  for (const model::IndexEntry& entry : chosen)
    records.push_back(std::move(all[static_cast<std::size_t>(entry.RecordNo - 1)]));
  return ContactsOfRecords(records);
}

// The vCards are written as one text; the numbered heading belongs to the text form alone.
void Write(std::ostream& out, const std::vector<model::Contact>& contacts, bool vcard) {
  if (vcard) {
    out << interchange::WriteVcardContacts(contacts, interchange::VcardVersion::V3);
    return;
  }
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    // A single contact gets no heading. With three, the second is headed "-- 2 of 3 --" after an
    // empty line that parts it from the first.
    if (contacts.size() > 1) out << (i ? "\n" : "") << "-- " << i + 1 << " of " << contacts.size() << " --\n";
    out << ContactSheet(contacts[i]);
  }
}

// Several contacts listed by number and one read from chooser; nothing
// when the answer names none of them.
std::vector<model::Contact> Chosen(std::vector<model::Contact> contacts, std::ostream& out, std::istream& chooser) {
  for (std::size_t i = 0; i < contacts.size(); ++i)
    out << i + 1 << ". " << interchange::DisplayName(contacts[i]) << "\n";
  // Flushed so that the question is on the screen before the answer is waited for.
  out << "Show which (1-" << contacts.size() << ")? " << std::flush;
  std::string answer;
  std::getline(chooser, answer);
  std::size_t number = 0;
  try {
    // stoul throws for an empty answer, as at the end of input, and for one that does not start
    // with a number; both count as none chosen.
    number = std::stoul(answer);
  } catch (const std::exception&) {
    return {};
  }
  // The list counts from 1, so 0 is refused here before number - 1 could wrap around.
  if (number < 1 || number > contacts.size()) return {};
  return {std::move(contacts[number - 1])};
}

// Someone at a terminal can choose; a pipe or a file gets every match.
bool AtTerminal(const std::ostream& out) {
  // Both ends must be terminals: the list has to be seen and the answer typed. Comparing addresses
  // keeps another stream, such as a string stream, from being taken for the terminal.
  return &out == &std::cout && ::isatty(STDOUT_FILENO) && ::isatty(STDIN_FILENO);
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  return ShowContacts(arguments, out, err, AtTerminal(out) ? &std::cin : nullptr);
}

}  // namespace

int ShowContacts(const launch::Arguments& arguments, std::ostream& out, std::ostream& err, std::istream* chooser) {
  const std::string format = arguments.Value("format").value_or("text");
  // Checked before the database is opened, so a usage error takes no lock.
  if (format != "text" && format != "vcard")
    return launch::UsageError(kName, Syntax(), "unknown format '" + format + "' (text or vcard)", err);
  // Relies on the syntax's minimum of one operand.
  const std::string& name = arguments.operands.front();
  std::vector<model::Contact> contacts;
  try {
    contacts = MatchingContacts(name);
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
  if (contacts.empty()) {
    err << kName << ": no live record matches '" << name << "'\n";
    return 1;
  }
  // The question comes before the format matters, so vCard output at a terminal asks as well, on
  // the same stream.
  if (contacts.size() > 1 && chooser) {
    contacts = Chosen(std::move(contacts), out, *chooser);
    if (contacts.empty()) {
      err << kName << ": none chosen\n";
      return 1;
    }
  }
  Write(out, contacts, format == "vcard");
  out.flush();
  // A failed write, noticed at the latest by the flush, gives status 1.
  return out ? 0 : 1;
}

launch::Subcommand ShowCommand() { return {Syntax(), "print the whole contact of the records matching a name", Run}; }

}  // namespace kelto::keltoadr::batch
