#pragma once
// While a program started on the terminal runs (a shell, the user's
// editor), the keyboard's interrupt and quit are its own: they reach the
// whole foreground group, so this process ignores them until the object
// goes, as system() does.

#include <csignal>

namespace kelto::sys {

class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored();
  ~KeyboardSignalsIgnored();
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction oldInt_ {
  }, oldQuit_{};
};

}  // namespace kelto::sys
