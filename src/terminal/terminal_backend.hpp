#pragma once
// The backend for a real terminal: draws the screen model at the top left of
// the terminal (terminal_display), reads and decodes the keyboard and
// follows window resizes (terminal_input, terminal_signals), and restores
// the terminal on every way out (normal end, failure report, program switch,
// shell, SIGHUP and SIGTERM).

#include <memory>
#include <stdexcept>

#include "console/backend.hpp"
#include "console/hangup.hpp"

namespace kelto::terminal {

// There is no terminal to run on (standard input is none, or TERM names
// none that can be drawn on); what() says which, for the user.
struct NoTerminal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalBackend : public console::Backend {
 public:
  // Takes over the terminal: locale, signals, ncurses. Throws NoTerminal.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Show(const console::Screen& screen) override;
  std::optional<console::Key> NextKey(bool wait) override;
  void Beep() override;
  void Pause() override;

  // For the processes (terminal_processes.hpp): the terminal handed to a
  // shell and back, released before an exec, restored at the end.
  void SuspendForShell();
  void Resume();
  void ReleaseForExec();
  void Restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kelto::terminal
