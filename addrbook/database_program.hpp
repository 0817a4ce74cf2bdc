#pragma once
// keltoadr from start to Quit.

#include "console/backend.hpp"

namespace kelto::addr {

// Opens the database and runs its menu until Quit hands over to keltoprn.
// Returns only where the backend's Exit returns, which only a test backend
// does by throwing.
int RunDatabaseProgram(Backend& backend);

}  // namespace kelto::addr
