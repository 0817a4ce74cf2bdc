/*
 * Lets the user type a person as a vCard in an editor and stores the result. RunAdd has EditCard
 * open an empty card, and goes on to the database only when a changed card comes back. It runs
 * inside Reporting and talks through the Conversation it is given, which AddCommand gets from
 * WithTerminal.
 */
#include "keltoadr/batch/add_command.hpp"

#include <ostream>

#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/contact_command.hpp"
#include "model/contact_commands.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr add";

constexpr std::string_view kDescription =
    "Opens an empty vCard 3.0 in $VISUAL (else $EDITOR, else vi) and stores the\n"
    "person it is saved with as a new record, the whole contact beside it, as\n"
    "the screens' add stores one: in a deleted record's place, else at the end;\n"
    "a name already on file is refused. A card that does not read as one person\n"
    "with a name is shown for what is wrong, to edit again or leave unchanged.\n"
    "No lock is held while the editor runs.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the person was added, 1 when nothing was added, 2 for a\n"
    "usage error.\n";

launch::CommandSyntax Syntax() {
  return {.name = "add", .usage = {""}, .description = kDescription, .options = {}, .epilogue = kEpilogue};
}

}  // namespace

int RunAdd(const launch::Arguments&, Conversation& talk) {
  return Reporting(kName, talk, [&] {
    const std::string empty = interchange::WriteVcardContacts({model::Contact{}}, interchange::VcardVersion::V3);
    EditedCard edited = EditCard(empty, talk);
    // Only an unchanged card is told here; any other end but Changed returns 1 with no message
    // from this function.
    if (edited.end == CardEnd::Unchanged) talk.out << kName << ": the card was saved empty: nothing added\n";
    if (edited.end != CardEnd::Changed) return 1;
    // Made only once the editor has ended, so however long the typing takes, the database files
    // are not in use here meanwhile.
    model::DatabaseFiles files;
    const model::ChangeResult result = model::AddContactShared(files, edited.contact);
    TellBroughtUp(kName, files, talk);
    return ToldOutcome(kName, result, talk);
  });
}

launch::Subcommand AddCommand() {
  // The output stream goes unused: RunAdd speaks through the terminal's Conversation, and err is
  // for WithTerminal.
  return {Syntax(), "add a person typed as a vCard in $VISUAL or $EDITOR",
          [](const launch::Arguments& arguments, std::ostream&, std::ostream& err) {
            return WithTerminal(kName, err, [&](Conversation& talk) { return RunAdd(arguments, talk); });
          }};
}

}  // namespace kelto::keltoadr::batch
