#include "console/screen.hpp"

#include <algorithm>

namespace kelto::console {

Screen::Screen() { Clear(); }

void Screen::SetColor(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 15);
}

void Screen::Clear() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_), fg_ >= 16};
  cells_.fill(blank);
  row_ = 1;
  col_ = 1;
  pendingWrap_ = false;
  Touch();
}

void Screen::MoveCursor(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  pendingWrap_ = false;
  Touch();
}

void Screen::SetCursorShape(int start, int stop) {
  scanStart_ = std::clamp(start, 0, 7);
  scanStop_ = std::clamp(stop, 0, 7);
  Touch();
}

int Screen::PrintText(std::string_view text) {
  int bells = 0;
  for (char c : text) WriteCode(static_cast<std::uint8_t>(c), bells);
  Touch();
  return bells;
}

int Screen::PrintLine(std::string_view text) {
  int bells = PrintText(text);
  NewLine();
  return bells;
}

void Screen::PutGlyph(std::uint8_t ch) {
  if (pendingWrap_) NewLine();
  Cell& cell = At(row_, col_);
  cell = Cell{ch, static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_), fg_ >= 16};
  if (col_ == kCols)
    pendingWrap_ = true;
  else
    ++col_;
  Touch();
}

// Control codes move the cursor the way the PC's screen output does; the
// bell is counted for the caller to sound. Everything else is a glyph.
void Screen::WriteCode(std::uint8_t ch, int& bells) {
  switch (ch) {
    case 7: ++bells; return;
    case 8:
    case 29: MoveCursor(row_, col_ - 1); return;
    case 28: MoveCursor(row_, col_ + 1); return;
    case 30: MoveCursor(row_ - 1, col_); return;
    case 31: MoveCursor(row_ + 1, col_); return;
    case 11:
    case 12: MoveCursor(1, 1); return;
    case 10:
    case 13: NewLine(); return;
    case 9: {
      int next = ((col_ - 1) / 8 + 1) * 8 + 1;
      if (next > kCols)
        NewLine();
      else
        MoveCursor(row_, next);
      return;
    }
    default: PutGlyph(ch); return;
  }
}

void Screen::NewLine() {
  if (row_ >= kScrollRows) {
    ScrollUp();
    row_ = kScrollRows;
  } else {
    ++row_;
  }
  col_ = 1;
  pendingWrap_ = false;
  Touch();
}

void Screen::ScrollUp() {
  std::copy(cells_.begin() + kCols, cells_.begin() + kScrollRows * kCols, cells_.begin());
  Cell blank{' ', static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_), fg_ >= 16};
  std::fill(cells_.begin() + (kScrollRows - 1) * kCols, cells_.begin() + kScrollRows * kCols, blank);
  ++scrolls_;
}

}  // namespace kelto::console
