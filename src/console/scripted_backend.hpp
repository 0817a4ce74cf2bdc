#pragma once
// The console's parts for tests, in one: keys come from a script, everything
// the program shows, rings, prints or starts is recorded. A wait for a key when the script has
// run out throws ScriptExhausted, so a loop that would wait for ever fails the
// test instead of hanging it.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/backend.hpp"
#include "console/console.hpp"
#include "console/hangup.hpp"
#include "console/screen.hpp"

namespace kelto::console {

// The program ended through EndProgram or handed over through RunProgram.
// Only the scripted backend throws these (the terminal backend really exits
// or execs); tests catch them to see how a program ended.
struct ProgramEnded {
  int status;
};
struct ProgramReplaced {
  std::string path;
};

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waited for a key after the script ran out") {}
};

class ScriptedBackend : public Backend, public PrinterSink, public Processes {
 public:
  // This backend as all three parts of the console.
  ConsoleParts Parts() { return {*this, *this, *this}; }

  // Keys the user types when the program waits for one. A non-waiting read
  // (ReadKey) does not see them: they are typed after the screen is up.
  void Type(std::string_view notation);
  // Keys typed ahead: already waiting, so non-waiting reads see them too.
  void TypeAhead(std::string_view notation);
  std::size_t KeysLeft() const { return keys_.size(); }

  // The next printer open or write fails with this message.
  void FailPrinter(std::string message) { printerFailure_ = std::move(message); }
  void RepairPrinter() { printerFailure_.clear(); }
  // A shell start fails with this message.
  void FailShell(std::string message) { shellFailure_ = std::move(message); }
  // Programs that exist beside the running one (for RunProgram).
  void AddProgram(std::string name) { programs_.push_back(std::move(name)); }
  // The key wait after this many further keys throws Hangup (a signal).
  void HangupAfter(std::size_t keys) { hangupAfter_ = keys; }

  // What happened.
  const std::string& PrinterBytes() const { return printed_; }
  int Printouts() const { return printouts_; }  // opens
  // The title each printout was opened with, in order.
  const std::vector<std::string>& PrintoutTitles() const { return printoutTitles_; }
  bool PrinterIsOpen() const { return printerOpen_; }
  int Beeps() const { return beeps_; }
  int Pauses() const { return pauses_; }
  const std::vector<std::string>& ShellRuns() const { return shellRuns_; }
  // The screen as it was at the latest Show, and how many Shows there were.
  const Screen& Shown() const { return shown_; }
  int Shows() const { return shows_; }
  // Every screen shown, in order (kept only when asked for: tests of
  // notices shown before long work).
  void KeepHistory() { keepHistory_ = true; }
  const std::vector<Screen>& History() const { return history_; }

  // Backend
  void Show(const Screen& screen) override;
  std::optional<Key> NextKey(bool wait) override;
  void Beep() override { ++beeps_; }
  void Pause() override { ++pauses_; }
  // PrinterSink
  void PrinterOpen(std::string_view title) override;
  void PrinterWrite(std::string_view bytes) override;
  void PrinterClose() override { printerOpen_ = false; }
  // Processes
  void RunShell(const std::string& program) override;
  [[noreturn]] void ExecProgram(const std::string& path) override;
  [[noreturn]] void Exit(int status) override;
  std::string ProgramDirectory() override { return "/scripted"; }

 private:
  struct Scripted {
    Key key;
    bool ahead;
  };
  void Add(std::string_view notation, bool ahead);
  void CheckPrinter();

  std::deque<Scripted> keys_;
  std::string printed_;
  std::string printerFailure_;
  std::string shellFailure_;
  std::vector<std::string> programs_;
  std::vector<std::string> shellRuns_;
  std::size_t hangupAfter_ = static_cast<std::size_t>(-1);
  Screen shown_;
  int shows_ = 0;
  bool keepHistory_ = false;
  std::vector<Screen> history_;
  int printouts_ = 0;
  std::vector<std::string> printoutTitles_;
  bool printerOpen_ = false;
  int beeps_ = 0;
  int pauses_ = 0;
};

}  // namespace kelto::console
