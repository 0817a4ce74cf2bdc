/*
 * Turns the ways a command can end into a message and an exit status. WithTerminal builds the
 * Conversation and passes the work on to Reporting, which tells a thrown sys::Failure; ToldOutcome
 * does the same for a change that was refused without a throw.
 */
#include "keltoadr/batch/contact_command.hpp"

#include <iostream>
#include <unistd.h>

#include "model/command_store.hpp"
#include "model/contact_commands.hpp"
#include "model/file_io.hpp"

namespace kelto::keltoadr::batch {
namespace {

// The screens' words for a change not made (keltoadr/change_notice.cpp and
// the add's "already on file").
std::string_view OutcomeText(model::ChangeResult result) {
  switch (result) {
    case model::ChangeResult::Busy: return model::kBusyMessage;
    case model::ChangeResult::ChangedByOther: return "This name was changed by another user";
    case model::ChangeResult::DeletedByOther: return "This name was deleted by another user";
    case model::ChangeResult::Duplicate: return "That name is already on file";
    // Done has no words; ToldOutcome returns before it would ask for them.
    case model::ChangeResult::Done: break;
  }
  return {};
}

}  // namespace

void TellBroughtUp(std::string_view command, model::DatabaseFiles& files, Conversation& talk) {
  if (files.ContactsBroughtUp == 0) return;
  talk.out << command << ": " << model::BroughtUpNotice(files.ContactsBroughtUp) << "\n";
  // Clearing the count keeps a second call with the same files silent.
  files.ContactsBroughtUp = 0;
}

int ToldOutcome(std::string_view command, model::ChangeResult result, Conversation& talk) {
  if (result == model::ChangeResult::Done) return 0;
  talk.out << command << ": " << OutcomeText(result) << ": nothing changed\n";
  return 1;
}

int WithTerminal(std::string_view command, std::ostream& err, const std::function<int(Conversation&)>& work) {
  Conversation talk{std::cin, err, ::isatty(STDIN_FILENO) == 1};
  // talk lives in this frame, so work must not keep a reference to it after it returns.
  return Reporting(command, talk, [&] { return work(talk); });
}

int Reporting(std::string_view command, Conversation& talk, const std::function<int()>& work) {
  try {
    // Only sys::Failure becomes a status; other exceptions go on to the caller.
    return work();
  } catch (const sys::Failure& failure) {
    talk.out << command << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
}

}  // namespace kelto::keltoadr::batch
