#pragma once
// keltoadr from start to Quit.

#include "model/shared_database.hpp"

namespace kelto::keltoadr {

// The name the console is bound under (failure reports give it).
inline constexpr const char* kProgramName = "keltoadr";

// Opens the database and runs its menu on the bound console until Quit
// hands over to keltoprn. Returns only
// where the processes' Exit returns, which only a test's does by throwing.
int RunDatabaseProgram();

}  // namespace kelto::keltoadr
