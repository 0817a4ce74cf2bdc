#pragma once
// keltoadr add: a new person typed as a vCard in the user's editor, from an
// empty card, and stored as the screens' add stores a record (a deleted
// slot reused, else appended; a name already on file refused), with the
// whole contact beside it.

#include "keltoadr/batch/contact_editor.hpp"
#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand AddCommand();

// The run with the terminal given (the tests give theirs).
int RunAdd(const launch::Arguments& arguments, Conversation& talk);

}  // namespace kelto::keltoadr::batch
