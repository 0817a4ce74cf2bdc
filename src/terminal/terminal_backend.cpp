#include "terminal/terminal_backend.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <unistd.h>

#include "terminal/terminal_display.hpp"
#include "terminal/terminal_input.hpp"
#include "terminal/terminal_signals.hpp"

namespace kelto::terminal {
namespace {

// The glyphs go out as UTF-8 whatever the user's locale encodes.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

struct TerminalBackend::Impl {
  TerminalDisplay display;
  TerminalInput input{display};
};

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {
  // Checked before the wake pipe is made, which would otherwise take a
  // closed standard input's descriptor 0 and be read as the keyboard.
  if (!::isatty(STDIN_FILENO)) throw NoTerminal("standard input is not one");
  UseUtf8Locale();
  signals::Install();
  if (!impl_->display.Start()) {
    const char* term = std::getenv("TERM");
    throw NoTerminal("TERM=" + std::string(term ? term : "") +
                     " names none it can draw on (unknown, or it cannot move the cursor)");
  }
}

TerminalBackend::~TerminalBackend() { impl_->display.Restore(); }

void TerminalBackend::Show(const console::Screen& screen) { impl_->display.Show(screen); }

std::optional<console::Key> TerminalBackend::NextKey(bool wait) { return impl_->input.NextKey(wait); }

void TerminalBackend::Beep() { impl_->display.Beep(); }

void TerminalBackend::Pause() { impl_->input.Pause(); }

void TerminalBackend::SuspendForShell() { impl_->display.SuspendForShell(); }

void TerminalBackend::Resume() { impl_->display.Resume(); }

void TerminalBackend::ReleaseForExec() { impl_->display.RestoreModesKeepScreen(); }

void TerminalBackend::Restore() { impl_->display.Restore(); }

}  // namespace kelto::terminal
