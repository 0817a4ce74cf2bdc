#include "terminal/shell_arguments.hpp"

#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace kelto::terminal {
namespace {

bool IsBash(std::string_view program) { return program.substr(program.find_last_of('/') + 1) == "bash"; }

// What bash runs at its start instead of ~/.bashrc: that file, then EXIT as
// exit (a function, so it works whatever the user's alias settings are),
// then the pipe's descriptor closed so no command started in the shell
// inherits it.
std::string StartupText(int fd) {
  return "[ -f ~/.bashrc ] && . ~/.bashrc\n"
         "EXIT() { exit \"$@\"; }\n"
         "exec " +
         std::to_string(fd) + "<&-\n";
}

}  // namespace

ShellStart ShellArguments(const std::string& program) {
  ShellStart start{{program}, {}};
  int fds[2];
  if (!IsBash(program) || ::pipe2(fds, O_CLOEXEC) != 0) return start;
  sys::UniqueDescriptor readEnd(fds[0]), writeEnd(fds[1]);
  std::string text = StartupText(fds[0]);
  // A few dozen bytes: the pipe holds them all before bash reads them.
  if (::write(writeEnd.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fcntl(readEnd.Get(), F_SETFD, 0) != 0)
    return start;
  start.args = {program, "--rcfile", "/dev/fd/" + std::to_string(fds[0])};
  start.startupFile = std::move(readEnd);
  return start;
}

}  // namespace kelto::terminal
