/*
 * Lets the user change one contact as a card: the name is resolved to a slot, the contact read and
 * written out as a vCard, the editor run, and the result stored. What was read before the editor
 * started is kept and handed to the write, which is how a change made meanwhile is noticed. Each
 * way out ends in an exit status.
 */
#include "keltoadr/batch/edit_command.hpp"

#include <ostream>

#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/contact_choice.hpp"
#include "keltoadr/batch/contact_command.hpp"
#include "model/contact_commands.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr edit";

constexpr std::string_view kDescription =
    "Opens the whole contact of the record NAME names in $VISUAL (else $EDITOR,\n"
    "else vi) as a vCard 3.0, and takes it back as an import reads a card. NAME\n"
    "is the start of the record's index key (last name, a comma, first name), in\n"
    "any case, as the search screen takes it; when several records match they\n"
    "are listed to choose from. A card that does not read as one person with a\n"
    "name is shown for what is wrong, to edit again or leave unchanged. No lock\n"
    "is held while the editor runs; a record or contact another user changed\n"
    "meanwhile is refused. The record becomes the contact's projection.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the contact was changed or saved unchanged, 1 when no\n"
    "name matches or nothing was changed, 2 for a usage error or when several\n"
    "names match and there is no terminal to choose on.\n";

launch::CommandSyntax Syntax() {
  return {.name = "edit",
          .usage = {"NAME"},
          .description = kDescription,
          .options = {},
          .minOperands = 1,
          .maxOperands = 1,
          .epilogue = kEpilogue};
}

// The slot NAME names, or the exit status when there is none to edit.
int EditChosen(model::DatabaseFiles& files, std::int16_t slot, Conversation& talk) {
  std::optional<model::ShownContact> shown = model::ReadShownContact(files, slot);
  TellBroughtUp(kName, files, talk);
  // The slot was found a moment ago, so an empty result is reported as a record another user has
  // deleted.
  if (!shown) return ToldOutcome(kName, model::ChangeResult::DeletedByOther, talk);
  const std::string card = interchange::WriteVcardContacts({shown->Stored.Person}, interchange::VcardVersion::V3);
  EditedCard edited = EditCard(card, talk);
  // Neither of these two ends writes anything, but they differ in status: a card given up is 1,
  // one saved as it was is 0.
  if (edited.end == CardEnd::Left) return 1;
  if (edited.end == CardEnd::Unchanged) {
    talk.out << kName << ": the card was saved unchanged\n";
    return 0;
  }
  // The contact as first shown goes along with the edited one, to be compared with what the files
  // hold now.
  const model::ChangeResult result = model::EditContactShared(files, *shown, edited.contact);
  TellBroughtUp(kName, files, talk);
  return ToldOutcome(kName, result, talk);
}

}  // namespace

int RunEdit(const launch::Arguments& arguments, Conversation& talk) {
  return Reporting(kName, talk, [&] {
    // Taking the front relies on there being an operand, which Syntax demands; a direct caller
    // must see to it too.
    const std::string& name = arguments.operands.front();
    model::DatabaseFiles files;
    const ChosenSlot chosen = ChooseByName(files, name, talk);
    switch (chosen.choice) {
      case Choice::Chosen: return EditChosen(files, chosen.slot, talk);
      case Choice::NoMatch: talk.out << kName << ": no name begins with " << name << "\n"; return 1;
      case Choice::NotChosen: break;
    }
    // Several names matched and none was taken: 1 when there was a terminal to choose on, 2 when
    // there was not.
    return talk.terminal ? 1 : 2;
  });
}

launch::Subcommand EditCommand() {
  return {Syntax(), "edit a whole contact as a vCard in $VISUAL or $EDITOR",
          [](const launch::Arguments& arguments, std::ostream&, std::ostream& err) {
            return WithTerminal(kName, err, [&](Conversation& talk) { return RunEdit(arguments, talk); });
          }};
}

}  // namespace kelto::keltoadr::batch
