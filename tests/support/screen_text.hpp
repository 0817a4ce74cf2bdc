#pragma once
// Readable views of the screen model for assertions: a stretch of a row as
// its CP437 bytes, or as UTF-8 glyphs, and the colours of cells in the
// "fg,bg" notation used throughout (fg 16-31 when blinking, bg as shown).

#include <string>

#include "console/screen.hpp"

namespace kelto::test {

// CP437 bytes of row, columns from..to (inclusive).
std::string RowBytes(const console::Screen& s, int row, int from = 1, int to = console::Screen::kCols);
// The same stretch as UTF-8 glyphs, trailing blanks kept.
std::string RowGlyphs(const console::Screen& s, int row, int from = 1, int to = console::Screen::kCols);
// "fg,bg" of one cell: "15,1", "31,4" for blinking 15 on 4; bg is shown mod 8.
std::string CellColors(const console::Screen& s, int row, int col);
// "fg,bg" when every cell of the stretch has the same colours, otherwise a
// list of runs "15,1x3 0,7x2".
std::string RowColors(const console::Screen& s, int row, int from, int to);

}  // namespace kelto::test
