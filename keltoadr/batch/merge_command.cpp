/*
 * Runs keltoadr merge: checks the arguments, turns KEEP and OTHER into slots, calls MergeSlots or
 * UndoLastMerge and tells the outcome as text and an exit status. RunMerge rejects wrong
 * combinations before any file is touched, then goes to Merge or Undo. Results go to out;
 * questions, refusals and problems go through the Conversation, whose output is err. The slots are
 * found before MergeSlots takes the lock, so it checks again that both are live.
 */
#include "keltoadr/batch/merge_command.hpp"

#include <unistd.h>

#include <charconv>
#include <iostream>

#include "keltoadr/batch/contact_choice.hpp"
#include "keltoadr/batch/contact_command.hpp"
#include "keltoadr/batch/contact_sheet.hpp"
#include "keltoadr/batch/merge_change.hpp"
#include "keltoadr/batch/merge_undo_file.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr merge";

constexpr std::string_view kDescription =
    "Makes two contacts of one person one. KEEP and OTHER each name a record:\n"
    "#N by its slot, as keltoadr duplicates lists it, or else by the start of\n"
    "its index key as the search screen takes it (several matches are listed to\n"
    "choose from on a terminal). KEEP's contact gets every address, phone,\n"
    "e-mail address, web page, note and property of OTHER's that it lacks; its\n"
    "name, UID, organisation, title and birthday stay, and a differing one of\n"
    "OTHER's is kept as an X-KELTO-MERGED- property. KEEP's record stays as it\n"
    "is but for a blank field, which the merged contact fills. OTHER is deleted\n"
    "as the screens delete it. --undo puts the last merge back, records, index\n"
    "keys and contacts as they were, unless either record or contact has changed\n"
    "since; it keeps what it needs in merge.undo in the data directory.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when the merge (or its undo) was made or, with --dry-run,\n"
    "shown; 1 when it was not; 2 for a usage error or when several names match\n"
    "and there is no terminal to choose on.\n";

// No operands are allowed here because --undo takes none; RunMerge makes sure that a merge has
// exactly two.
launch::CommandSyntax Syntax() {
  return {.name = "merge",
          .usage = {"KEEP OTHER [--dry-run]", "--undo"},
          .description = kDescription,
          .options = {{"dry-run", 'n', "", "show what the merge would do, and change nothing"},
                      {"undo", 0, "", "put the last merge back"}},
          .minOperands = 0,
          .maxOperands = 2,
          .epilogue = kEpilogue};
}

// The slot an operand names: #N, else by the search's rule; nothing, with
// the exit status set, when it names none.
std::optional<int> SlotNamed(model::DatabaseFiles& files, const std::string& operand, Conversation& talk, int& status) {
  if (operand.starts_with("#")) {
    int slot = 0;
    const char* end = operand.data() + operand.size();
    // The number must reach the operand's end, so #12x is refused. A lone # or a number too large
    // for int also ends there, but leaves slot at 0, which the range test refuses.
    if (std::from_chars(operand.data() + 1, end, slot).ptr == end && slot >= 1 && slot <= model::kMaxRecords)
      return slot;
    talk.out << kName << ": " << operand << " is no slot (#1 to #" << model::kMaxRecords << ")\n";
    status = 2;
    return std::nullopt;
  }
  const ChosenSlot chosen = ChooseByName(files, operand, talk);
  if (chosen.choice == Choice::Chosen) return chosen.slot;
  if (chosen.choice == Choice::NoMatch) talk.out << kName << ": no name begins with " << operand << "\n";
  // Status 2 when several names match and there is no terminal to choose on; no match, or no
  // choice made on a terminal, gives 1. A match leaves status untouched.
  status = chosen.choice == Choice::NotChosen && !talk.terminal ? 2 : 1;
  return std::nullopt;
}

std::string Named(const model::AddressRecord& record) {
  return "#" + std::to_string(record.RecordNo) + " " + ShownRecord(record);
}

void TellPlan(const MergePlan& plan, bool dryRun, std::ostream& out) {
  if (!dryRun) {
    out << kName << ": " << Named(plan.Other) << " merged into " << Named(plan.Kept);
    // A merge whose undo could not be saved is still a merge: the reason is added to the message,
    // and the exit status stays 0.
    if (plan.UndoProblem.empty())
      out << "; keltoadr merge --undo puts both back\n";
    else
      out << "; it cannot be undone: " << kMergeUndoFile << ": " << plan.UndoProblem << "\n";
    return;
  }
  out << kName << ": would merge " << Named(plan.Other) << " into " << Named(plan.Kept) << "\n";
  // Shown when the merge would fill a blank field of the kept record; otherwise the record stays
  // the same and there is nothing to tell.
  if (plan.KeptAfter != plan.Kept)
    out << "The record of #" << plan.Kept.RecordNo << " would read: " << ShownRecord(plan.KeptAfter) << "\n";
  out << "#" << plan.Other.RecordNo << " would be deleted. The contact would be:\n" << ContactSheet(plan.Merged);
}

int Merge(const launch::Arguments& arguments, std::ostream& out, Conversation& talk) {
  model::DatabaseFiles files;
  int status = 1;
  // KEEP is settled before OTHER is looked up, so one that names no slot ends the command without
  // a question about OTHER.
  const std::optional<int> keep = SlotNamed(files, arguments.operands[0], talk, status);
  if (!keep) return status;
  const std::optional<int> other = SlotNamed(files, arguments.operands[1], talk, status);
  if (!other) return status;
  // Different operands can name one record, such as #7 and the start of the name in slot 7.
  // MergeSlots needs two different slots, so this must come before it.
  if (*keep == *other) {
    talk.out << kName << ": KEEP and OTHER are one record, #" << *keep << "\n";
    return 1;
  }
  const bool dryRun = arguments.Has("dry-run");
  const MergePlan plan = MergeSlots(files, *keep, *other, dryRun);
  // Told before the outcome is looked at, because the store may have been brought up to the
  // records even when the merge was then refused or only planned.
  TellBroughtUp(kName, files, talk);
  switch (plan.End) {
    case MergeEnd::Busy: talk.out << kName << ": " << model::kBusyMessage << ": nothing changed\n"; return 1;
    // Reached when an operand such as #7 names an empty or deleted slot, or when another command
    // deleted the record after the lookup.
    case MergeEnd::NotLive:
      talk.out << kName << ": #" << plan.NotLiveSlot << " is no live record: nothing changed\n";
      return 1;
    case MergeEnd::Done: break;
  }
  TellPlan(plan, dryRun, out);
  return 0;
}

// Ends with 0 only for an undo that was made; the other three ends each give their reason and 1.
int Undo(std::ostream& out, Conversation& talk) {
  model::DatabaseFiles files;
  const UndoEnd end = UndoLastMerge(files);
  TellBroughtUp(kName, files, talk);
  switch (end) {
    case UndoEnd::Done: out << kName << ": the last merge is undone\n"; return 0;
    case UndoEnd::Busy: talk.out << kName << ": " << model::kBusyMessage << ": nothing changed\n"; break;
    case UndoEnd::NothingToUndo: talk.out << kName << ": there is no merge to undo\n"; break;
    case UndoEnd::ChangedSince:
      talk.out << kName << ": a record or contact of the last merge has changed since: nothing changed\n";
      break;
  }
  return 1;
}

}  // namespace

int RunMerge(const launch::Arguments& arguments, std::ostream& out, std::ostream& err, std::istream* chooser) {
  const bool undo = arguments.Has("undo");
  // An undo takes what it needs from the saved merge, so operands or --dry-run beside it are
  // refused and not ignored.
  if (undo && (!arguments.operands.empty() || arguments.Has("dry-run")))
    return launch::UsageError(kName, Syntax(), "--undo takes no KEEP, OTHER or --dry-run", err);
  if (!undo && arguments.operands.size() != 2)
    return launch::UsageError(kName, Syntax(), "KEEP and OTHER are both needed", err);
  // Without a chooser the Conversation still needs a stream to refer to, hence std::cin; the false
  // terminal flag is what tells that nobody can be asked.
  Conversation talk{chooser ? *chooser : std::cin, err, chooser != nullptr};
  return Reporting(kName, talk, [&] { return undo ? Undo(out, talk) : Merge(arguments, out, talk); });
}

launch::Subcommand MergeCommand() {
  return {Syntax(), "make two contacts of one person one, or undo the last merge",
          [](const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
            // Standard input is passed as the chooser only when it is a terminal. In a script or a
            // pipe an ambiguous name therefore ends with status 2.
            return RunMerge(arguments, out, err, ::isatty(STDIN_FILENO) == 1 ? &std::cin : nullptr);
          }};
}

}  // namespace kelto::keltoadr::batch
