#pragma once
// What a backend offers the console operations: it shows the screen model,
// supplies keys, sounds the bell, pauses, carries printer bytes and starts
// other programs. The terminal backend does this for real; the scripted
// backend does it from a list of keys and records everything for tests.

#include <optional>
#include <string>
#include <string_view>

#include "console/keys.hpp"

namespace kelto {

class Screen;

class Backend {
 public:
  virtual ~Backend() = default;

  // Brings what the user sees up to date with the model.
  virtual void Show(const Screen& screen) = 0;
  // The next key. With wait false it never waits and gives nothing when no
  // key is typed; with wait true it blocks in the operating system until a
  // key comes. Throws Hangup once SIGHUP/SIGTERM/SIGINT has arrived.
  virtual std::optional<Key> NextKey(bool wait) = 0;
  virtual void Beep() = 0;
  virtual void Pause() = 0;

  // One printout: opened when its first byte is sent, closed when it ends.
  // Failures throw Failure with the printer's message.
  virtual void PrinterOpen() = 0;
  virtual void PrinterWrite(std::string_view bytes) = 0;
  virtual void PrinterClose() = 0;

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

}  // namespace kelto
