#include "printer/command_destination.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "printer/printer_trouble.hpp"

namespace kelto::printer {
namespace {

using Cause = PrinterTrouble::Cause;

// A command that failed: 127, the shell found no such command, is a printer
// that is not there.
PrinterTrouble FailedCommand(int status, const std::string& command) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    return PrinterTrouble(Cause::Missing, "command not found in '" + command + "'");
  return PrinterTrouble(Cause::Broken);
}

}  // namespace

void CommandDestination::Open(std::string_view) {
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) throw PrinterTrouble::OfErrno(errno);
  sys::UniqueDescriptor input(pipefd[0]);
  fd_ = sys::UniqueDescriptor(pipefd[1]);
  try {
    // The command must not draw on our screen: its output goes nowhere. A
    // shell that cannot start ends with 127, which its close reports.
    child_ = sys::Spawn({.program = "/bin/sh",
                         .args = {"sh", "-c", target_},
                         .input = input.Get(),
                         .quiet = true,
                         .defaultSignals = {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP},
                         // so that abandoning ends the shell and whatever it started
                         .ownGroup = true})
                 .child;
  } catch (const std::system_error& e) {
    throw PrinterTrouble::OfErrno(e.code().value());
  }
  ::fcntl(fd_.Get(), F_SETFL, ::fcntl(fd_.Get(), F_GETFL) | O_NONBLOCK);
}

void CommandDestination::Write(std::string_view bytes) {
  try {
    DescriptorDestination::Write(bytes);
  } catch (const PrinterTrouble& trouble) {
    if (trouble.WhatCause() == Cause::Errno && trouble.Errno() == EPIPE) ThrowCommandGone();
    throw;
  }
}

// A command that stopped reading has failed. It closed its input as it
// ended, so its status, which tells how, follows at once.
void CommandDestination::ThrowCommandGone() {
  std::optional<int> status;
  try {
    status = StatusBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
  } catch (const std::system_error&) {
    // A wait that failed tells no more than a status not yet there.
  }
  throw status ? FailedCommand(*status, target_) : PrinterTrouble(Cause::Broken);
}

std::optional<int> CommandDestination::StatusBy(std::chrono::steady_clock::time_point until) {
  for (;;) {
    if (std::optional<int> status = child_.TryWait()) return status;
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// How the pipe closes does not matter: the command's status tells.
void CommandDestination::Close() {
  fd_.Close();
  std::optional<int> status;
  try {
    status = StatusBy(std::chrono::steady_clock::now() + deadline_);
  } catch (const std::system_error&) {
    throw PrinterTrouble(Cause::Broken);
  }
  if (!status) throw PrinterTrouble(Cause::Deadline);
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) throw FailedCommand(*status, target_);
}

void CommandDestination::Abandon() {
  DescriptorDestination::Abandon();
  child_.Terminate();
}

}  // namespace kelto::printer
