#include "terminal/terminal_display.hpp"

#include <cstdio>
#include <string>
#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "terminal/scoped_environment.hpp"
#include "terminal/terminal_colors.hpp"
#include "terminal/terminal_size.hpp"
#include "text/cp437.hpp"

namespace kelto::terminal {
namespace {

constexpr const char* kEnlarge = "Please make this window at least 80 x 25";

// A terminal whose description cannot move the cursor (TERM=dumb) would
// show the screen as one long line: it is refused as an unknown one is.
bool CanAddressCursor() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  bool addressable = cup && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return addressable;
}

// ncurses takes its size at the start from LINES and COLUMNS when they are
// set, else from the kernel; a window larger than is drawn is handed to it
// at its drawn size through them, for the start alone (a shell started
// later must not inherit them).
bool StartAtDrawnSize() {
  auto kernel = KernelWindowSize(STDOUT_FILENO);
  if (!kernel || (kernel->rows <= kLargestDrawnSide && kernel->cols <= kLargestDrawnSide))
    return newterm(nullptr, stdout, stdin) != nullptr;
  WindowSize drawn = Drawn(*kernel);
  ScopedEnvironment rowsSetting("LINES", std::to_string(drawn.rows).c_str());
  ScopedEnvironment colsSetting("COLUMNS", std::to_string(drawn.cols).c_str());
  return newterm(nullptr, stdout, stdin) != nullptr;
}

}  // namespace

bool TerminalDisplay::Start() {
  if (!CanAddressCursor() || !StartAtDrawnSize()) return false;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded by the input, from the raw bytes
  typeahead(-1);
  scrollok(stdscr, FALSE);
  InitColors();
  curs_set(0);
  AskToGrowIfTooSmall();
  return true;
}

void TerminalDisplay::AskToGrowIfTooSmall() {
  WindowSize now;
  getmaxyx(stdscr, now.rows, now.cols);
  if (now.rows >= console::Screen::kRows && now.cols >= console::Screen::kCols) return;
  // Many terminals grow their window on this request; the others ignore it
  // and the notice asks the user instead.
  putp(GrowRequest(now).c_str());
  std::fflush(stdout);
}

void TerminalDisplay::InitColors() {
  if (!has_colors()) return;
  start_color();
  // Every cell is drawn in a pair of its own colours, so the PC's black is
  // a true black whatever the terminal's default colours are; pair 0 stays
  // the terminal's default, which keeps ncurses' reset after each update
  // short.
  use_default_colors();
  wide_ = COLORS >= 16 && COLOR_PAIRS >= 129;
  for (int fg = 0; fg < (wide_ ? 16 : 8); ++fg)
    for (int bg = 0; bg < 8; ++bg)
      init_pair(static_cast<short>(ColorPair(fg, bg)), static_cast<short>(TerminalColor(fg)),
                static_cast<short>(TerminalColor(bg)));
}

void TerminalDisplay::Show(const console::Screen& screen) {
  last_ = screen;
  Draw(screen);
}

void TerminalDisplay::Redraw() {
  fullRedraw_ = true;
  Draw(last_);
}

void TerminalDisplay::Resize() {
  if (auto size = KernelWindowSize(STDOUT_FILENO)) {
    WindowSize drawn = Drawn(*size);
    resizeterm(drawn.rows, drawn.cols);
  }
  Redraw();
}

void TerminalDisplay::Beep() { beep(); }

void TerminalDisplay::Draw(const console::Screen& s) {
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  tooSmall_ = rows < console::Screen::kRows || cols < console::Screen::kCols;
  if (fullRedraw_) clearok(curscr, TRUE);
  fullRedraw_ = false;
  if (tooSmall_) {
    erase();
    attrset(A_NORMAL);
    mvaddnstr(0, 0, kEnlarge, cols);
    std::string size = "This one is " + std::to_string(cols) + " x " + std::to_string(rows) + "; Ctrl-C quits.";
    mvaddnstr(1, 0, size.c_str(), cols);
    curs_set(0);
    refresh();
    return;
  }
  for (int r = 1; r <= console::Screen::kRows; ++r)
    for (int c = 1; c <= console::Screen::kCols; ++c) DrawCell(r, c, s.At(r, c));
  PlaceCursor(s);
}

void TerminalDisplay::DrawCell(int r, int c, const console::Cell& cell) {
  wchar_t glyph[2] = {static_cast<wchar_t>(text::Cp437ToUnicode(cell.ch)), 0};
  attr_t attr = cell.blink ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (has_colors()) {
    int fg = wide_ ? cell.fg : (cell.fg & 7);
    if (!wide_ && cell.fg >= 8) attr |= A_BOLD;
    pair = static_cast<short>(ColorPair(fg, cell.ShownBackground()));
  }
  cchar_t cc;
  setcchar(&cc, glyph, attr, pair, nullptr);
  mvadd_wch(r - 1, c - 1, &cc);
}

void TerminalDisplay::PlaceCursor(const console::Screen& s) {
  bool underline = s.CursorStart() >= 5;
  // A hidden cursor is left wherever the update ends: no bytes to move it.
  leaveok(stdscr, s.CursorVisible() ? FALSE : TRUE);
  if (s.CursorVisible()) move(s.CursorRow() - 1, s.CursorColumn() - 1);
  const char* ss = tigetstr(const_cast<char*>("Ss"));
  bool hasSs = ss && ss != reinterpret_cast<const char*>(-1);
  curs_set(!s.CursorVisible() ? 0 : (hasSs || underline) ? 1 : 2);
  refresh();
  int shape = underline ? 3 : 1;  // blinking underline, blinking block
  if (s.CursorVisible() && hasSs && shape != sentShape_) {
    putp(tiparm(ss, shape));
    std::fflush(stdout);
    sentShape_ = shape;
  }
}

void TerminalDisplay::ResetCursorShape() {
  const char* se = tigetstr(const_cast<char*>("Se"));
  if (se && se != reinterpret_cast<const char*>(-1) && sentShape_ != -1) {
    putp(se);
    std::fflush(stdout);
  }
  sentShape_ = -1;
}

void TerminalDisplay::SuspendForShell() {
  // The shell runs on the same screen, below what is shown, with the
  // terminal in its normal mode.
  ResetCursorShape();
  // The shell writes from the screen's cursor (below the caller's notice),
  // not from wherever drawing last left the terminal's cursor: at the
  // bottom right corner its first output would scroll the screen. A hidden
  // cursor is otherwise left where the update ended (leaveok): not here.
  leaveok(stdscr, FALSE);
  move(last_.CursorRow() - 1, last_.CursorColumn() - 1);
  curs_set(1);
  refresh();
  def_prog_mode();
  reset_shell_mode();
}

void TerminalDisplay::Resume() {
  ended_ = false;
  reset_prog_mode();
  Redraw();
}

void TerminalDisplay::Restore() {
  if (ended_) return;
  ended_ = true;
  ResetCursorShape();
  curs_set(1);
  endwin();
}

void TerminalDisplay::RestoreModesKeepScreen() {
  if (ended_) return;
  ended_ = true;
  ResetCursorShape();
  reset_shell_mode();
}

}  // namespace kelto::terminal
