#pragma once
// keltoadr edit NAME: the whole contact of the record NAME names opened in
// the user's editor as a vCard and taken back with the import's reader; the
// record becomes the edited contact's projection, both written as one
// change, unless another user changed the record or its contact while the
// editor ran.

#include "keltoadr/batch/contact_editor.hpp"
#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand EditCommand();

// The run with the terminal given (the tests give theirs).
int RunEdit(const launch::Arguments& arguments, Conversation& talk);

}  // namespace kelto::keltoadr::batch
