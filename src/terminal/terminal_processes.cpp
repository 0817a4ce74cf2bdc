/*
 * Hands the terminal to another program and takes it back. RunShell suspends drawing, waits for a
 * child and resumes; ExecProgram replaces this process and returns to the screen only when execv
 * fails. Both resume before they throw sys::Failure, so the display is drawing again by the time a
 * caller handles it.
 */
#include "terminal/terminal_processes.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "terminal/shell_arguments.hpp"
#include "terminal/terminal_backend.hpp"
#include "system/child_process.hpp"
#include "system/errno_message.hpp"
#include "system/failure.hpp"
#include "system/keyboard_signals.hpp"
#include "system/program_directory.hpp"

namespace kelto::terminal {
namespace {

// The error of the shell's start (0 when it ran), the shell waited for. It
// stays in this program's process group, so it has the terminal's
// foreground without a hand-over, and spawns like any other child.
int RunShellProcess(const std::string& program) {
  sys::KeyboardSignalsIgnored ignored;
  ShellStart start = ShellArguments(program);
  // Ignored signals stay ignored across an exec, so without this list the shell would inherit
  // SIGPIPE and SIGXFSZ as signals::Install set them.
  sys::Spawned shell = sys::Spawn({.program = program,
                                   .args = start.args,
                                   .defaultSignals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGWINCH}});
  start.startupFile.Reset();
  shell.child.Wait();
  return shell.execError;
}

}  // namespace

void TerminalProcesses::RunShell(const std::string& program) {
  terminal_.SuspendForShell();
  int execError = 0;
  bool forked = true;
  try {
    execError = RunShellProcess(program);
  } catch (const std::system_error& e) {
    forked = false;
    execError = e.code().value();
  }
  terminal_.Resume();
  if (!forked || execError != 0) {
    // EAGAIN counts as memory only when thrown, with no child made; ENOENT from the exec gives
    // "Illegal function call".
    bool memory = execError == ENOMEM || (!forked && execError == EAGAIN);
    throw sys::Failure(memory ? "Out of memory" : "Illegal function call", "StartShell");
  }
}

void TerminalProcesses::ExecProgram(const std::string& path) {
  terminal_.ReleaseForExec();
  std::string name = path.substr(path.find_last_of('/') + 1);
  char* argv[] = {name.data(), nullptr};
  ::execv(path.c_str(), argv);
  // Saved first, since the terminal calls in Resume may overwrite errno.
  int err = errno;
  terminal_.Resume();
  throw sys::Failure(sys::ErrnoMessage(sys::ErrnoUse::ProgramStart, err), "RunProgram");
}

void TerminalProcesses::Exit(int status) {
  // std::exit runs no destructors of objects on the stack, so the terminal is restored here.
  terminal_.Restore();
  std::exit(status);
}

std::string TerminalProcesses::ProgramDirectory() { return sys::RunningProgramDirectory(); }

}  // namespace kelto::terminal
