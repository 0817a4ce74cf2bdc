#pragma once
// The screen model drawn on the terminal with ncursesw at its top left:
// colour pairs, cells, the cursor and its shape, and the terminal's modes
// on the ways out (end, shell, exec).

#include "console/screen.hpp"

namespace kelto::terminal {

class TerminalDisplay {
 public:
  // Starts ncurses; false when there is no terminal to draw on.
  bool Start();
  void Show(const console::Screen& screen);
  // The last screen again, every cell (after a resize or a shell).
  void Redraw();
  // Follows the window's new size and redraws.
  void Resize();
  // A window smaller than the screen shows only a request to enlarge it,
  // its size and the way out.
  bool TooSmall() const { return tooSmall_; }
  void Beep();

  // Before a shell: the cursor where the screen has it, the terminal's own
  // modes back; Resume returns to drawing.
  void SuspendForShell();
  void Resume();
  // The terminal as it was before the program.
  void Restore();
  // Before an exec: the terminal's own modes back, but no endwin, whose
  // rmcup would switch the terminal to its normal screen, blank while the
  // next program starts. The switch screen stays up until that program,
  // started in the same terminal, draws over it.
  void RestoreModesKeepScreen();

 private:
  void InitColors();
  // Asks the terminal to grow to the screen's size when it is smaller.
  void AskToGrowIfTooSmall();
  void Draw(const console::Screen& s);
  void DrawCell(int r, int c, const console::Cell& cell);
  void PlaceCursor(const console::Screen& s);
  void ResetCursorShape();

  console::Screen last_;
  bool wide_ = false;  // 16 foreground colours in their own pairs
  bool fullRedraw_ = true;
  bool ended_ = false;
  int sentShape_ = -1;  // cursor style last sent with Ss
  bool tooSmall_ = false;
};

}  // namespace kelto::terminal
