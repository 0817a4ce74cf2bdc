#pragma once
// A small driver for end-to-end tests: runs a command in a private tmux
// server at a given window size, types into it as a user would and reads the
// screen back with its colours. Waits poll the screen's content; nothing
// relies on fixed sleeps alone.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::e2e {

using namespace std::chrono_literals;

struct CursorLook {
  int row = 0;  // 1-based
  int col = 0;
  bool visible = false;
};

struct CellLook {
  int fg = -1;  // PC colour numbers (0-15); -1 for the terminal's default
  int bg = -1;
  bool blink = false;
  std::string glyph;
};

class TmuxTerminal {
 public:
  // Starts command (run by /bin/sh) in a new window of its own server, with
  // NAME=value pairs added to the environment, in dir (a fresh temporary
  // directory when empty).
  explicit TmuxTerminal(const std::string& command, const std::vector<std::string>& env = {}, int cols = 80,
                        int rows = 25, std::string dir = "");
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  const std::string& Dir() const { return dir_; }

  // Typed literally, character by character.
  void Type(std::string_view text);
  // tmux key names: Enter, Escape, Up, F1, BSpace, NPage, IC, DC, ...
  void Press(std::string_view keyName);
  // Raw bytes as a terminal would send them (escape sequences).
  void SendBytes(std::string_view bytes);
  void Resize(int cols, int rows);
  // From now on every byte the program writes to the terminal is appended
  // to file, so a test can see what was shown however briefly.
  void RecordOutput(const std::string& file);
  void Signal(int sig);  // to the program the window runs (its process group)

  // The screen as UTF-8 text, one string per row (1-based: Rows()[0] is row 1).
  std::vector<std::string> Rows();
  std::string Row(int row);
  // Glyphs of row from col for n cells.
  std::string Text(int row, int col, int n);
  CellLook Cell(int row, int col);

  // Waits until text stands at row, col (col 0: anywhere in the row; row 0:
  // anywhere on the screen). False on timeout.
  bool WaitFor(std::string_view text, int row = 0, int col = 0, std::chrono::milliseconds timeout = 10s);
  // Waits until the command has ended; its exit status, or -1 on timeout.
  int WaitForExit(std::chrono::milliseconds timeout = 10s);
  // The screen, for failure messages.
  std::string Dump();
  // The whole screen with its colours (capture-pane -e): two snapshots are
  // equal when every glyph and colour is.
  std::string Snapshot();
  // Waits until Snapshot() equals snapshot.
  bool WaitForSnapshot(const std::string& snapshot, std::chrono::milliseconds timeout = 10s);

  CursorLook Cursor();
  // Waits until the cursor is shown at row, col.
  bool WaitForCursor(int row, int col, std::chrono::milliseconds timeout = 10s);

  // A file's bytes ("" when it does not exist); a relative path is taken
  // from Dir().
  std::string ReadFile(const std::string& path) const;
  // Waits until the file holds exactly bytes.
  bool WaitForFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds timeout = 10s);

 private:
  std::string Tmux(const std::string& args);
  std::vector<std::vector<CellLook>> Capture();

  std::string socket_;
  std::string dir_;
  bool ownDir_ = false;
};

// Bytes made readable for failure messages: control bytes and bytes above
// 126 as <27>, the rest as they are.
std::string Visible(std::string_view bytes);
// Quotes a string for /bin/sh.
std::string ShellQuote(std::string_view s);
// What the shell command writes to its standard output.
std::string CommandOutput(const std::string& command);
// Where the built programs are.
std::string ProgramPath(std::string_view name);

}  // namespace kelto::e2e
