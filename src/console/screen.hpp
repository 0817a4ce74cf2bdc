#pragma once
// The emulated PC text screen: 25 x 80 cells of CP437 bytes with colours and
// blink, a cursor with visibility and scan-line shape, and the rules by which
// text is written: the wrap past column 80, the scroll of rows 1-24 (row 25
// never scrolls) and the control codes. Pure data and rules; nothing here
// touches a terminal.

#include <array>
#include <cstdint>
#include <string_view>

namespace kelto::console {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15
  std::uint8_t bg = 0;  // 0-15 as set; shown modulo 8
  bool blink = false;

  std::uint8_t ShownBackground() const { return bg % 8; }
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kScrollRows = 24;  // rows 1-24 scroll, row 25 never

  Screen();

  // Rows and columns count from 1.
  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  Cell& At(int row, int col) { return cells_[Index(row, col)]; }

  // Colours for later output. fg 16-31 means fg - 16, blinking.
  void SetColor(int fg, int bg);
  int Foreground() const { return fg_; }  // as set, blink included (0-31)
  int Background() const { return bg_; }

  void Clear();                       // every cell blank in the current colours, cursor to 1,1
  void MoveCursor(int row, int col);  // clamps into the screen
  void SetCursorVisible(bool on) { cursorVisible_ = on; }
  void SetCursorShape(int start, int stop);

  int CursorRow() const { return row_; }
  int CursorColumn() const { return col_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Text ended in column 80: the cursor waits there for more.
  bool WrapPending() const { return pendingWrap_; }
  int CursorStart() const { return scanStart_; }
  int CursorStop() const { return scanStop_; }

  // Writes text at the cursor. Returns the number of bells (code 7) met.
  int PrintText(std::string_view text);
  // PrintText, then column 1 of the next row (scrolling rows 1-24 from
  // rows 24 and 25).
  int PrintLine(std::string_view text);
  // Writes one byte as its glyph at the cursor, with the wrap rule, but
  // without giving control codes their meaning (line entry echo).
  void PutGlyph(std::uint8_t ch);

  // Increases whenever rows 1-24 scroll; lets line entry follow its text.
  unsigned ScrollCount() const { return scrolls_; }
  // Increases on every change of a cell, the cursor or its look.
  unsigned Version() const { return version_; }

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void NewLine();
  void ScrollUp();
  void WriteCode(std::uint8_t ch, int& bells);
  void Touch() { ++version_; }

  std::array<Cell, kRows * kCols> cells_;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int col_ = 1;
  // Text that ended in column 80 leaves the cursor there; the next glyph
  // written goes to column 1 of the next row first.
  bool pendingWrap_ = false;
  bool cursorVisible_ = false;
  int scanStart_ = 7;
  int scanStop_ = 7;
  unsigned scrolls_ = 0;
  unsigned version_ = 0;
};

}  // namespace kelto::console
