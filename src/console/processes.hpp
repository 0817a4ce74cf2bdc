#pragma once
// The processes around a program: a command interpreter run on the same
// screen, the other program taking over, the end, and where the program
// was started from.

#include <string>

namespace kelto::console {

class Processes {
 public:
  virtual ~Processes() = default;

  // Runs a command interpreter on the same screen and returns when it ends.
  virtual void RunShell(const std::string& program) = 0;
  // Replaces this process with the program at path; returns only by
  // throwing Failure.
  [[noreturn]] virtual void ExecProgram(const std::string& path) = 0;
  // Restores the terminal and ends the process with status.
  [[noreturn]] virtual void Exit(int status) = 0;
  // The directory the running program was started from.
  virtual std::string ProgramDirectory() = 0;
};

}  // namespace kelto::console
