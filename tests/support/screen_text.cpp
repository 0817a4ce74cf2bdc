/*
 * Walks the cells of one screen row from left to right and turns them into strings a test can
 * compare.
 */
#include "support/screen_text.hpp"

#include "text/cp437.hpp"

namespace kelto::test {

std::string RowBytes(const console::Screen& s, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out.push_back(static_cast<char>(s.At(row, c).ch));
  return out;
}

std::string RowGlyphs(const console::Screen& s, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += text::Cp437ToUtf8(s.At(row, c).ch);
  return out;
}

std::string CellColors(const console::Screen& s, int row, int col) {
  const console::Cell& cell = s.At(row, col);
  return std::to_string(cell.fg + (cell.blink ? 16 : 0)) + "," + std::to_string(cell.ShownBackground());
}

// Collects equal neighbours in run and writes them out when the colours change. Three cells of
// 15,1 and two of 0,7 flush "15,1x3" at the fourth cell and "0,7x2" after the loop.
std::string RowColors(const console::Screen& s, int row, int from, int to) {
  std::string out;
  std::string run;
  int count = 0;
  bool mixed = false;
  auto flush = [&] {
    if (count == 0) return;
    if (!out.empty()) out += ' ';
    out += run + "x" + std::to_string(count);
  };
  for (int c = from; c <= to; ++c) {
    std::string here = CellColors(s, row, c);
    if (count > 0 && here != run) {
      mixed = true;
      flush();
      count = 0;
    }
    run = here;
    ++count;
  }
  // A single run is given bare, without a count; a stretch with from past to gives an empty
  // string.
  if (!mixed) return run;
  flush();
  return out;
}

}  // namespace kelto::test
