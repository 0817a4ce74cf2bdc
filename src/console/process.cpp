// Starting the command interpreter, handing over to the other program,
// ending, and the failure report that ends a program.

#include <cstdlib>

#include "console/console.hpp"
#include "console/console_state.hpp"

namespace kelto::console {
namespace {

std::string ShellProgram() {
  for (const char* var : {"COMSPEC", "SHELL"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "/bin/sh";
}

}  // namespace

void StartShell() {
  detail::ShowScreen();
  ConsoleProcesses().RunShell(ShellProgram());
  detail::State().shownVersion = ~0u;
}

void RunProgram(std::string_view name) {
  AbandonPrintout();
  detail::ShowScreen();
  ConsoleProcesses().ExecProgram(ConsoleProcesses().ProgramDirectory() + "/" + std::string(name));
  std::abort();  // ExecProgram returns only by throwing
}

void EndProgram(int status) {
  AbandonPrintout();
  detail::ShowScreen();
  ConsoleProcesses().Exit(status);
  std::abort();  // Exit returns only by throwing
}

void ReportFailure(const sys::Failure& failure) {
  AbandonPrintout();
  PrintLine();
  PrintLine(failure.Message() + " in " + ProgramName() + " (" + failure.Operation() + ")");
  PrintLine();
  PrintText("Hit any key to return to system");
  try {
    // A key of its own, taken whole: not the scan code WaitKey may still
    // hold from before the failure, which would end the report unseen.
    AwaitKey();
  } catch (const Hangup&) {
  }
  EndProgram(1);
}

}  // namespace kelto::console
