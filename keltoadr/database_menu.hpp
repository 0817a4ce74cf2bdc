#pragma once
// The database program's hub: the menu screen, the picker, and the
// operation each choice runs.

#include "keltoadr/program_state.hpp"

namespace kelto::keltoadr {

// Draws the menu, lets the user pick, and runs the choice; returns when the
// operation is over (the caller draws the menu afresh). Quit does not
// return: keltoprn takes the program's place.
void DatabaseMenu(Database& db);

// The stand-by row, the index saved, every file closed, keltoprn started.
// When keltoprn cannot be started the index is already saved: the failure
// report ends the program.
[[noreturn]] void ReturnToLabelProgram(Database& db);

}  // namespace kelto::keltoadr
