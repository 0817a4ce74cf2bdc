#pragma once
// How both programs start on a real terminal: the terminal, the printer
// port and the processes bound to the console under the program's name,
// then the program run on it.

#include <functional>

namespace kelto::launch {

// Runs program on the terminal. Ends at once, with a message on standard
// error: 1 when there is no terminal to run on, 2 when KELTO_LAYOUT names no
// layout a .pdf or .png printer can draw.
int RunOnTerminal(const char* programName, const std::function<int()>& program);

}  // namespace kelto::launch
