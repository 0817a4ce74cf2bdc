#pragma once
// The backend for a real terminal: draws the screen model at the top left of
// the terminal with ncursesw, reads and decodes the keyboard, follows window
// resizes, and restores the terminal on every way out (normal end, failure
// report, program switch, shell, SIGHUP and SIGTERM).

#include <memory>

#include "console/backend.hpp"
#include "console/hangup.hpp"

namespace kelto {

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Show(const Screen& screen) override;
  std::optional<Key> NextKey(bool wait) override;
  void Beep() override;
  void Pause() override;
  void PrinterOpen() override;
  void PrinterWrite(std::string_view bytes) override;
  void PrinterClose() override;
  void RunShell(const std::string& program) override;
  [[noreturn]] void ExecProgram(const std::string& path) override;
  [[noreturn]] void Exit(int status) override;
  std::string ProgramDirectory() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kelto
