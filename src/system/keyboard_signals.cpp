/*
 * Saves the dispositions of SIGINT and SIGQUIT while setting both to ignored, and restores them on
 * destruction, so nested objects must end innermost first.
 */
#include "system/keyboard_signals.hpp"

namespace kelto::sys {

KeyboardSignalsIgnored::KeyboardSignalsIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt_);
  ::sigaction(SIGQUIT, &ignore, &oldQuit_);
}

KeyboardSignalsIgnored::~KeyboardSignalsIgnored() {
  ::sigaction(SIGINT, &oldInt_, nullptr);
  ::sigaction(SIGQUIT, &oldQuit_, nullptr);
}

}  // namespace kelto::sys
