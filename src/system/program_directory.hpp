#pragma once
// The directory of the running program's executable (/proc/self/exe), where
// the programs find each other and the plugins they load; "." when it
// cannot be read.

#include <string>

namespace kelto::sys {

std::string RunningProgramDirectory();

}  // namespace kelto::sys
