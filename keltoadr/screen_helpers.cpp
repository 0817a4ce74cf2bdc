#include "keltoadr/screen_helpers.hpp"

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"

namespace kelto::addr {

std::string YesNoAnswer;

namespace {

constexpr int kScreenColumns = 80;
constexpr int kStatusRow = 25;

// Writes text at (row, column), cursor visibility unchanged.
void PutAt(int row, int column, std::string_view text) {
  Locate(row, column);
  PrintText(text);
}

// first, middle repeated count times, last: one line of a box.
std::string BoxLine(std::string_view first, std::string_view middle, int count, std::string_view last) {
  std::string line(first);
  for (int i = 0; i < count; ++i) line += middle;
  return line += last;
}

}  // namespace

void DrawHeading() {
  constexpr int kInner = 37;
  constexpr std::string_view shadowBlock = "█"_cp437;
  SetColor(15, 4);
  PutAt(1, 21, BoxLine("╓"_cp437, "─"_cp437, kInner, "╖"_cp437));
  PutAt(2, 21, BoxLine("║"_cp437, " "_cp437, kInner, "║"_cp437));
  PutAt(3, 21, BoxLine("╙"_cp437, "─"_cp437, kInner, "╜"_cp437));
  SetColor(0, 1);
  PutAt(2, 60, shadowBlock);
  PutAt(3, 60, shadowBlock);
  PutAt(4, 22, BoxLine(""_cp437, "▀"_cp437, kInner + 2, ""_cp437));
  SetColor(15, 4);
  PutAt(2, 23, "K E L T O   5.07    D a t a B a s e");
}

void DrawTitleBox(int row, int column, int fg, int bg, std::string_view text) {
  const int n = static_cast<int>(text.size());
  constexpr std::string_view shadowBlock = "█"_cp437;
  const std::string bar(1, "│"_glyph);
  SetColor(fg, bg);
  PutAt(row, column, BoxLine("┌"_cp437, "─"_cp437, n, "┐"_cp437));
  PutAt(row + 1, column, bar + std::string(text) + bar);
  PutAt(row + 2, column, BoxLine("└"_cp437, "─"_cp437, n, "┘"_cp437));
  SetColor(0, 1);
  PutAt(row + 3, column + 1, BoxLine(""_cp437, "▀"_cp437, n + 2, ""_cp437));
  PutAt(row + 1, column + n + 2, shadowBlock);
  PutAt(row + 2, column + n + 2, shadowBlock);
}

void DrawFrame(int top, int bottom, int left, int right, int style) {
  const int w = right - left;
  const std::string blank(static_cast<std::size_t>(w), ' ');
  for (int r = top; r <= bottom; ++r) {
    Locate(r, left, 0);
    PrintText(blank);
  }
  if (style != 1) return;
  constexpr std::string_view side = "║"_cp437;
  PutAt(top, left, BoxLine("╔"_cp437, "═"_cp437, w - 1, "╗"_cp437));
  for (int r = top + 1; r < bottom; ++r) {
    PutAt(r, left, side);
    PutAt(r, right, side);
  }
  PutAt(bottom, left, BoxLine("╚"_cp437, "═"_cp437, w - 1, "╝"_cp437));
}

void CenterText(int row, std::string_view text) {
  PutAt(row, (kScreenColumns - static_cast<int>(text.size())) / 2, text);
}

void ClearStatusLine() {
  Locate(kStatusRow, 1);
  SetColor(15, 4);
  PrintText(std::string(kScreenColumns, ' '));
}

void WaitAnyKey() { AwaitKey(); }

void ShowStatusNotice(std::string_view text) {
  ClearStatusLine();
  CenterText(kStatusRow, text);
  Locate(Keep, Keep, 0);
  Beep();
  WaitAnyKey();
}

const std::string& AskYesNo() {
  for (;;) {
    Key key = AwaitKey();
    if (key == "Y" || key == "y" || key == "N" || key == "n") {
      YesNoAnswer = key == "y" || key == "Y" ? "Y" : "N";
      return YesNoAnswer;
    }
  }
}

}  // namespace kelto::addr
