/*
 * Drives a program inside a tmux server of its own, building shell command lines, running them
 * through popen and parsing what tmux prints. Run, Tmux and the public methods form a chain: a
 * method writes tmux arguments, Tmux adds the terminal's socket name, Run returns the output.
 * Screen reads are made anew each time, either as plain text or as cells whose colours are worked
 * out from the escape sequences. The Wait methods repeat such a read every 20 ms until it matches
 * or the time is up.
 */
#include "tmux_terminal.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace kelto::e2e {
namespace {

// Only standard output is returned, its last newline included. The command's exit status is
// dropped, so a failing command shows only by what it printed; the exception is for popen itself
// failing.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("cannot run: " + command);
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

// A newline ends a row rather than starting one: "a\n\nb\n" gives "a", "" and "b", and empty text
// gives no rows. Blank rows must stay, since a row's index is its place on the screen.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto nl = text.find('\n', start);
    if (nl == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// The terminal's colour order back to the PC's: red and blue bits swap.
int PcColor(int ansi) { return (ansi & 0b1010) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

// The colours and attributes in force while a captured screen is read from left to right, top to
// bottom.
struct Sgr {
  int fg = -1, bg = -1;
  bool blink = false, bold = false;

  void Apply(const std::vector<int>& p) {
    if (p.empty()) *this = Sgr{};
    for (std::size_t i = 0; i < p.size(); ++i) {
      int v = p[i];
      if (v == 0)
        *this = Sgr{};
      else if (v == 1)
        bold = true;
      else if (v == 22)
        bold = false;
      else if (v == 5)
        blink = true;
      else if (v == 25)
        blink = false;
      else if (v >= 30 && v <= 37)
        fg = PcColor(v - 30);
      else if (v >= 90 && v <= 97)
        fg = PcColor(v - 90) + 8;
      else if (v == 39)
        fg = -1;
      else if (v >= 40 && v <= 47)
        bg = PcColor(v - 40);
      else if (v >= 100 && v <= 107)
        bg = PcColor(v - 100);
      else if (v == 49)
        bg = -1;
      else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
        int c = p[i + 2];
        // Indexes below 16 have their red and blue bits swapped within each half: 12 becomes
        // PcColor(4) + 8 = 9. Higher indexes stay as they are for the foreground; a background is
        // cut to 0-7.
        int pc = c < 8 ? PcColor(c) : c < 16 ? PcColor(c - 8) + 8 : c;
        (v == 38 ? fg : bg) = v == 48 ? pc % 8 : pc;
        // Steps over the 5 and the index, or else the 5 would be taken as blink.
        i += 2;
      }
    }
  }
  // Bold lifts the dark colours 0-7 to 8-15, so bold 7 shows as 15; the default -1 stays.
  int ShownFg() const { return bold && fg >= 0 && fg < 8 ? fg + 8 : fg; }
};

std::vector<CellLook> ParseRow(const std::string& line, Sgr& sgr) {
  std::vector<CellLook> cells;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      // A sequence that does not end in m is skipped without making a cell, and one that never
      // ends stops the row.
      auto end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm') {
        std::vector<int> params;
        std::string body = line.substr(i + 2, end - i - 2);
        std::size_t s = 0;
        while (s <= body.size()) {
          auto semi = body.find_first_of(";:", s);
          std::string part = body.substr(s, semi == std::string::npos ? std::string::npos : semi - s);
          // An empty parameter counts as 0, so a bare ESC [ m reaches Apply as {0} and resets
          // everything.
          params.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
          if (semi == std::string::npos) break;
          s = semi + 1;
        }
        sgr.Apply(params);
      }
      i = end + 1;
      continue;
    }
    auto b = static_cast<unsigned char>(line[i]);
    // The lead byte tells the length of the UTF-8 character: 0xC3 takes 2 bytes, 0xE2 takes 3,
    // 0xF0 takes 4. Each character becomes one cell.
    std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    cells.push_back({sgr.ShownFg(), sgr.bg, sgr.blink, line.substr(i, len)});
    i += len;
  }
  return cells;
}

std::atomic<int> gCounter{0};

// Counts the bytes that are not UTF-8 continuation bytes: "Zoë" has 4 bytes and gives 3.
int CodePoints(std::string_view s) {
  int n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string Visible(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126)
      out += "<" + std::to_string(b) + ">";
    else
      out.push_back(c);
  }
  return out;
}

std::string CommandOutput(const std::string& command) { return Run(command); }

// A quote inside the text closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string ShellQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out.push_back(c);
  }
  return out + "'";
}

std::string ProgramPath(std::string_view name) { return std::string(KELTO_BIN_DIR) + "/" + std::string(name); }

TmuxTerminal::TmuxTerminal(const std::string& command, const std::vector<std::string>& env, int cols, int rows,
                           std::string dir) {
  // The process id keeps test programs running side by side apart, the counter the terminals
  // within one.
  socket_ = "kelto-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++);
  dir_ = std::move(dir);
  if (dir_.empty()) {
    char tmpl[] = "/tmp/kelto-e2e-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    ownDir_ = true;
  }
  // The caller's pairs follow these, so a TERM or LANG among them wins.
  std::string vars = "env LANG=C.UTF-8 TERM=tmux-256color ASAN_OPTIONS=detect_leaks=0";
  for (const auto& e : env) vars += " " + ShellQuote(e);
  std::string inner = "cd " + ShellQuote(dir_) + " && " + vars + " sh -c " + ShellQuote(command);
  // The command is quoted once for sh -c and again inside the whole line for tmux. An empty
  // configuration file keeps the user's settings out, and remain-on-exit keeps the pane after the
  // program ends, which WaitForExit needs to read its status.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
       ShellQuote(inner) + " \\; set-option -g remain-on-exit on \\; set-option -g status off");
  // The status line was on while the session started; give the window its
  // full height.
  Resize(cols, rows);
}

// The server goes first, then the directory its program ran in. A directory the caller passed is
// left in place.
TmuxTerminal::~TmuxTerminal() {
  Tmux("kill-server");
  if (ownDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string TmuxTerminal::Tmux(const std::string& args) {
  return Run("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

// With -l the text "Enter" is five letters and not the key; the -- allows text that begins with a
// dash.
void TmuxTerminal::Type(std::string_view text) { Tmux("send-keys -l -- " + ShellQuote(text)); }

void TmuxTerminal::Press(std::string_view keyName) { Tmux("send-keys " + std::string(keyName)); }

void TmuxTerminal::SendBytes(std::string_view bytes) {
  std::string hex;
  char buf[8];
  for (char c : bytes) {
    // Without the cast a byte such as 0xE1 could be widened as a negative number and print as
    // ffffffe1.
    std::snprintf(buf, sizeof buf, " 0x%02x", static_cast<unsigned char>(c));
    hex += buf;
  }
  Tmux("send-keys -H" + hex);
}

void TmuxTerminal::Resize(int cols, int rows) {
  Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxTerminal::RecordOutput(const std::string& file) {
  // Quoted twice: the file name for the shell that runs cat, the whole command for the shell that
  // runs tmux.
  Tmux("pipe-pane -o " + ShellQuote("cat >> " + ShellQuote(file)));
}

void TmuxTerminal::Signal(int sig) {
  std::string pid = Tmux("display-message -p '#{pane_pid}'");
  // The pane runs sh -c, which runs the program as its only child.
  Run("pkill -" + std::to_string(sig) + " -P " + std::to_string(std::atoi(pid.c_str())));
}

std::vector<std::vector<CellLook>> TmuxTerminal::Capture() {
  std::vector<std::vector<CellLook>> rows;
  // One state serves all rows, because a colour set in one row may still hold in the next.
  Sgr sgr;
  for (const auto& line : Lines(Tmux("capture-pane -p -e -N"))) rows.push_back(ParseRow(line, sgr));
  return rows;
}

std::vector<std::string> TmuxTerminal::Rows() { return Lines(Tmux("capture-pane -p -N")); }

std::string TmuxTerminal::Row(int row) {
  auto rows = Rows();
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
}

// Cells past the end of a captured row read as spaces, and a row off the screen gives "". The
// column must be at least 1.
std::string TmuxTerminal::Text(int row, int col, int n) {
  auto rows = Capture();
  std::string out;
  if (row < 1 || row > static_cast<int>(rows.size())) return out;
  const auto& cells = rows[row - 1];
  for (int c = col; c < col + n; ++c) out += c <= static_cast<int>(cells.size()) ? cells[c - 1].glyph : " ";
  return out;
}

CellLook TmuxTerminal::Cell(int row, int col) {
  auto rows = Capture();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const auto& cells = rows[row - 1];
  if (col < 1 || col > static_cast<int>(cells.size())) return {};
  return cells[col - 1];
}

bool TmuxTerminal::WaitFor(std::string_view text, int row, int col, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto rows = Rows();
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      if (row != 0 && r != row) continue;
      // Without a column the row's bytes are searched; with one, as many cells as the text has
      // characters are compared, from a fresh capture.
      if (col == 0 ? rows[r - 1].find(text) != std::string::npos : Text(r, col, CodePoints(text)) == text) return true;
    }
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

int TmuxTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string dead = Tmux("display-message -p '#{pane_dead} #{pane_dead_status}'");
    // A dead pane answers like "1 3", where the status starts at offset 2.
    if (dead.starts_with("1")) return std::atoi(dead.c_str() + 2);
    if (std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(20ms);
  }
}

std::string TmuxTerminal::Dump() {
  std::string out;
  int r = 0;
  for (const auto& row : Rows()) {
    ++r;
    out += (r < 10 ? " " : "") + std::to_string(r) + "|" + row + "\n";
  }
  return out;
}

std::string TmuxTerminal::Snapshot() { return Tmux("capture-pane -p -e -N"); }

bool TmuxTerminal::WaitForSnapshot(const std::string& snapshot, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (Snapshot() == snapshot) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

CursorLook TmuxTerminal::Cursor() {
  // tmux counts from 0, hence the + 1 below. With no answer the -1 values stay and give row 0,
  // column 0, hidden.
  std::istringstream in(Tmux("display-message -p '#{cursor_y} #{cursor_x} #{cursor_flag}'"));
  int y = -1, x = -1, flag = 0;
  in >> y >> x >> flag;
  return {y + 1, x + 1, flag != 0};
}

bool TmuxTerminal::WaitForCursor(int row, int col, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    CursorLook c = Cursor();
    if (c.visible && c.row == row && c.col == col) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

// A file that cannot be opened reads as "", so WaitForFile with empty bytes is also met by a
// missing file.
std::string TmuxTerminal::ReadFile(const std::string& path) const {
  std::ifstream in(path.starts_with("/") ? path : dir_ + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TmuxTerminal::WaitForFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ReadFile(path) == bytes) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace kelto::e2e
