#pragma once
// What a terminal offers the console operations: it shows the screen model,
// supplies keys, sounds the bell and pauses. The terminal backend does this
// for real; the scripted backend does it from a list of keys and records
// everything for tests. The printer and the processes have seams of their
// own (printer_sink.hpp, processes.hpp).

#include <optional>

#include "console/keys.hpp"

namespace kelto::console {

class Screen;

class Backend {
 public:
  virtual ~Backend() = default;

  // Brings what the user sees up to date with the model.
  virtual void Show(const Screen& screen) = 0;
  // The next key. With wait false it never waits and gives nothing when no
  // key is typed; with wait true it blocks in the operating system until a
  // key comes. Throws Hangup once SIGHUP/SIGTERM/SIGINT has arrived or
  // Ctrl-C has been typed.
  virtual std::optional<Key> NextKey(bool wait) = 0;
  virtual void Beep() = 0;
  virtual void Pause() = 0;
};

}  // namespace kelto::console
