#include "terminal/terminal_input.hpp"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string_view>
#include <unistd.h>

#include "console/hangup.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_signals.hpp"

namespace kelto::terminal {
namespace {

constexpr int kEscapeDelayMs = 25;
constexpr char kCtrlC = 3;

}  // namespace

void TerminalInput::OnWake() {
  signals::Drain();
  if (signals::QuitRequested()) throw console::Hangup{};
  if (signals::TakeResize()) display_.Resize();
}

void TerminalInput::ReadInput() {
  char buf[256];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw console::Hangup{};  // the terminal is gone
  // The terminal is raw, so Ctrl-C comes as a byte instead of SIGINT; it
  // ends the program all the same, in a window too small to show it too.
  if (n > 0 && std::string_view(buf, static_cast<std::size_t>(n)).find(kCtrlC) != std::string_view::npos) {
    signals::RequestQuit();
    throw console::Hangup{};
  }
  // Typing into a window too small to show the screen would be typing blind.
  if (n > 0 && !display_.TooSmall()) decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  // A character with no code page 437 form types nothing, but not unseen.
  if (decoder_.TakeRefused() > 0) display_.Beep();
}

std::optional<console::Key> TerminalInput::NextKey(bool wait) {
  if (signals::QuitRequested()) throw console::Hangup{};
  for (;;) {
    if (decoder_.HasKey()) return decoder_.Next();
    int timeout = decoder_.Pending() ? kEscapeDelayMs : wait ? -1 : 0;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::WakeDescriptor(), POLLIN, 0}};
    int ready = ::poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) throw console::Hangup{};
    if (fds[1].revents & POLLIN) OnWake();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
    if (ready == 0 && decoder_.Pending())
      decoder_.Timeout();
    else if (ready == 0 && !wait)
      return std::nullopt;
  }
}

void TerminalInput::Pause() {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!signals::QuitRequested()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd fd{signals::WakeDescriptor(), POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) > 0) {
      if (signals::QuitRequested()) return;  // the next key wait ends the program
      OnWake();
    }
  }
}

}  // namespace kelto::terminal
