#pragma once
// What keltoadr edit and add share: the user's terminal as a Conversation,
// the outcome of a change told in the screens' own words with the command's
// exit status, and a failure reported as the other batch commands report it.

#include <functional>
#include <iosfwd>
#include <string_view>

#include "keltoadr/batch/contact_editor.hpp"
#include "model/record_changes.hpp"

namespace kelto::keltoadr::batch {

// The exit status of a change's outcome (0 for Done, 1 otherwise), its
// words on talk.out.
int ToldOutcome(std::string_view command, model::ChangeResult result, Conversation& talk);
// Once: the contacts the store brought up to a names.dat written behind its
// back, when there were any.
void TellBroughtUp(std::string_view command, model::DatabaseFiles& files, Conversation& talk);

// work run with standard input and standard error as the conversation
// (asking only when standard input is a terminal); a kelto::sys::Failure it
// throws is told on err with status 1.
int WithTerminal(std::string_view command, std::ostream& err, const std::function<int(Conversation&)>& work);

// work run with talk; a kelto::sys::Failure it throws is told with status 1.
int Reporting(std::string_view command, Conversation& talk, const std::function<int()>& work);

}  // namespace kelto::keltoadr::batch
