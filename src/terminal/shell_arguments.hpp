#pragma once
// How the shell of the label program is started. The screen tells the user
// to type EXIT to return; bash takes that in capitals too, through a start-up
// file of its own that reads the user's ~/.bashrc first and then adds EXIT,
// so nothing of the user's own files changes. Other shells start plainly.

#include <string>
#include <vector>

#include "system/unique_descriptor.hpp"

namespace kelto::terminal {

struct ShellStart {
  std::vector<std::string> args;  // the first is the shell's name
  // bash's start-up file, read from a pipe: the read end, open across the
  // exec, for the parent to close once the shell has started.
  sys::UniqueDescriptor startupFile;
};

ShellStart ShellArguments(const std::string& program);

}  // namespace kelto::terminal
