#pragma once
// The processes around a program on a real terminal: the shell run in the
// same terminal, the exec of the other program, the end, and the directory
// of the running program (/proc/self/exe).

#include "console/processes.hpp"

namespace kelto::terminal {

class TerminalBackend;

class TerminalProcesses : public console::Processes {
 public:
  explicit TerminalProcesses(TerminalBackend& terminal) : terminal_(terminal) {}

  void RunShell(const std::string& program) override;
  [[noreturn]] void ExecProgram(const std::string& path) override;
  [[noreturn]] void Exit(int status) override;
  std::string ProgramDirectory() override;

 private:
  TerminalBackend& terminal_;
};

}  // namespace kelto::terminal
