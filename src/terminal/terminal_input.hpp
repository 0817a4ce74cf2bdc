#pragma once
// The keyboard of the terminal: raw bytes from standard input decoded into
// keys, the wait for them in poll beside the signals' wake pipe, and the
// one-second pause, which a signal cuts short.

#include <optional>

#include "console/key_decoder.hpp"
#include "console/keys.hpp"

namespace kelto::terminal {

class TerminalDisplay;

class TerminalInput {
 public:
  explicit TerminalInput(TerminalDisplay& display) : display_(display) {}

  // As Backend::NextKey: throws Hangup once a quit signal has come or the
  // terminal is gone.
  std::optional<console::Key> NextKey(bool wait);
  void Pause();

 private:
  void OnWake();
  void ReadInput();

  TerminalDisplay& display_;
  console::KeyDecoder decoder_;
};

}  // namespace kelto::terminal
