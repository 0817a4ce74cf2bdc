/*
 * Draws the headings, boxes and frames of the screens, shows notices on the bottom row and reads
 * yes-or-no answers. Box lines are built by one helper and placed by another in whatever colours
 * were set last, so each colour change must come before the lines it is meant for. The latest
 * answer stays in a variable that callers share.
 */
#include "keltoadr/screen_helpers.hpp"

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoadr/palette.hpp"

namespace kelto::keltoadr {

std::string YesNoAnswer;

namespace {

constexpr int kScreenColumns = 80;
constexpr int kStatusRow = 25;

// Writes text at place, cursor visibility unchanged.
void PutAt(console::Place place, std::string_view text) {
  console::Locate(place);
  console::PrintText(text);
}

// first, middle repeated count times, last: one line of a box.
std::string BoxLine(std::string_view first, std::string_view middle, int count, std::string_view last) {
  // With empty ends only the repeated middle remains, which is how the shadow strips are made.
  std::string line(first);
  for (int i = 0; i < count; ++i) line += middle;
  return line += last;
}

}  // namespace

void DrawHeading() {
  constexpr int kInner = 37;
  constexpr std::string_view shadowBlock = "█"_cp437;
  constexpr console::Place box{1, 21};
  console::SetColor(console::kTitleBar);
  PutAt(box, BoxLine("╓"_cp437, "─"_cp437, kInner, "╖"_cp437));
  PutAt(box.Down(1), BoxLine("║"_cp437, " "_cp437, kInner, "║"_cp437));
  PutAt(box.Down(2), BoxLine("╙"_cp437, "─"_cp437, kInner, "╜"_cp437));
  console::SetColor(console::kShadow);
  PutAt(console::Place{2, 60}, shadowBlock);
  PutAt(console::Place{3, 60}, shadowBlock);
  // The box covers columns 21 to 59, so its shadow, one column further right, runs from 22 to 60.
  PutAt(console::Place{4, 22}, BoxLine(""_cp437, "▀"_cp437, kInner + 2, ""_cp437));
  console::SetColor(console::kTitleBar);
  PutAt(console::Place{2, 23}, "K E L T O   5.07    D a t a B a s e");
}

void DrawTitleBox(console::Place place, console::ColorPair colors, std::string_view text) {
  // One byte fills one column, so the byte count is the inner width: 30 characters placed at
  // column 25 give a box over columns 25 to 56 and a side shadow in 57.
  const int n = static_cast<int>(text.size());
  constexpr std::string_view shadowBlock = "█"_cp437;
  const std::string bar(1, "│"_glyph);
  console::SetColor(colors);
  PutAt(place, BoxLine("┌"_cp437, "─"_cp437, n, "┐"_cp437));
  PutAt(place.Down(1), bar + std::string(text) + bar);
  PutAt(place.Down(2), BoxLine("└"_cp437, "─"_cp437, n, "┘"_cp437));
  console::SetColor(console::kShadow);
  PutAt(place.Down(3).Right(1), BoxLine(""_cp437, "▀"_cp437, n + 2, ""_cp437));
  PutAt(place.Down(1).Right(n + 2), shadowBlock);
  PutAt(place.Down(2).Right(n + 2), shadowBlock);
}

void DrawTitleBox(int row, int column, int fg, int bg, std::string_view text) {
  DrawTitleBox(console::Place{row, column}, console::ColorPairOf(fg, bg), text);
}

void DrawFrame(console::Place topLeft, console::Place bottomRight, FrameStyle style) {
  const int top = topLeft.row, bottom = bottomRight.row;
  const int left = topLeft.column, right = bottomRight.column;
  // One less than the columns spanned: from 15 to 65 it is 50, so the blanks end at 64 and a
  // border line is two corners with 49 pieces between them.
  const int w = right - left;
  const std::string blank(static_cast<std::size_t>(w), ' ');
  for (int r = top; r <= bottom; ++r) {
    console::Locate(console::Place{r, left});
    console::HideCursor();
    console::PrintText(blank);
  }
  if (style != FrameStyle::Double) return;
  constexpr std::string_view side = "║"_cp437;
  PutAt(topLeft, BoxLine("╔"_cp437, "═"_cp437, w - 1, "╗"_cp437));
  for (int r = top + 1; r < bottom; ++r) {
    PutAt(console::Place{r, left}, side);
    PutAt(console::Place{r, right}, side);
  }
  PutAt(console::Place{bottom, left}, BoxLine("╚"_cp437, "═"_cp437, w - 1, "╝"_cp437));
}

void DrawFrame(int top, int bottom, int left, int right, int style) {
  DrawFrame(console::Place{top, left}, console::Place{bottom, right},
            style == 1 ? FrameStyle::Double : FrameStyle::Blank);
}

void CenterText(int row, std::string_view text) {
  // The division rounds down, so an odd leftover column falls on the right; 22 characters start at
  // column 29.
  PutAt(console::Place{row, (kScreenColumns - static_cast<int>(text.size())) / 2}, text);
}

void ClearStatusLine() {
  console::Locate(console::Place{kStatusRow, 1});
  console::SetColor(kStatusLine);
  console::PrintText(std::string(kScreenColumns, ' '));
}

void WaitAnyKey() { console::AwaitKey(); }

void ShowStatusNotice(std::string_view text) {
  // Also sets the colours the centred text is then written in.
  ClearStatusLine();
  CenterText(kStatusRow, text);
  console::HideCursor();
  console::Beep();
  WaitAnyKey();
}

const std::string& AskYesNo() {
  for (;;) {
    console::Key key = console::AwaitKey();
    // The whole key is compared, so a two-byte extended key cannot pass for a letter.
    if (key == "Y" || key == "y" || key == "N" || key == "n") {
      YesNoAnswer = key == "y" || key == "Y" ? "Y" : "N";
      // This refers to the shared variable, so the next question changes what an earlier caller
      // still holds by reference.
      return YesNoAnswer;
    }
  }
}

}  // namespace kelto::keltoadr
