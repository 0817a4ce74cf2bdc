// The screen model's rules as the console operations apply them: the wrap
// past column 80, the cursor waiting in column 80, the scroll of rows 1-24,
// row 25 that never scrolls, the control codes and the colours.

#include <string>

#include "support/console_fixture.hpp"

namespace kelto::test {
namespace {

using ScreenTest = ConsoleTest;

// Writes "r01".."r25" at column 1 of every row, to see where rows go.
void MarkRows() {
  // Each mark takes columns 1-3 only, so whatever a test wrote further right stays. The last mark
  // leaves the cursor in row 25, so callers place it again before they print.
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    console::Locate(r, 1);
    console::PrintText((r < 10 ? "r0" : "r") + std::to_string(r));
  }
}

// Must build the same text as MarkRows writes. The padding to three characters lets one comparison
// of columns 1-3 serve rows 1 to 25.
std::string Mark(int r) { return (r < 10 ? "r0" : "r") + std::to_string(r); }

TEST_F(ScreenTest, StartsBlankInSevenOnZeroWithTheCursorHiddenAtTheTop) {
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(Colors(r, 1, 80), "7,0") << "row " << r;
  }
  EXPECT_EQ(console::CursorRow(), 1);
  EXPECT_EQ(console::CursorColumn(), 1);
  EXPECT_FALSE(screen().CursorVisible());
  // The cells being 7,0 does not yet prove that new text is; a written character shows the colour
  // setting itself starts there.
  console::PrintText("a");
  EXPECT_EQ(Colors(1, 1, 1), "7,0");
}

TEST_F(ScreenTest, TextPastColumnEightyGoesOnInTheNextRow) {
  console::Locate(3, 75);
  // Columns 75-80 take the six letters "abcdef"; "gh" lands in row 4, which puts the cursor in
  // column 3.
  console::PrintText("abcdefgh");
  EXPECT_EQ(Row(3, 75, 80), "abcdef");
  EXPECT_EQ(Row(4, 1, 3), "gh ");
  EXPECT_EQ(console::CursorRow(), 4);
  EXPECT_EQ(console::CursorColumn(), 3);
}

TEST_F(ScreenTest, TextEndingInColumnEightyLeavesTheCursorThereUntilMoreIsWritten) {
  console::Locate(3, 71);
  // Ten characters from column 71 fill up to column 80 exactly. The wrap stays pending: the cursor
  // reports 80 and row 4 is untouched until the "x" below.
  console::PrintText("0123456789");
  EXPECT_EQ(console::CursorRow(), 3);
  EXPECT_EQ(console::CursorColumn(), 80);
  EXPECT_EQ(Row(4), std::string(80, ' '));
  console::PrintText("x");
  EXPECT_EQ(Row(4, 1, 2), "x ");
  EXPECT_EQ(console::CursorRow(), 4);
  EXPECT_EQ(console::CursorColumn(), 2);
}

TEST_F(ScreenTest, TextEndingInColumnEightyOfRowTwentyFiveScrollsOnlyWhenMoreIsWritten) {
  MarkRows();
  console::Locate(25, 77);
  console::PrintText("abcd");
  EXPECT_EQ(console::CursorRow(), 25);
  EXPECT_EQ(console::CursorColumn(), 80);
  EXPECT_EQ(Row(1, 1, 3), "r01") << "nothing scrolled yet";
  console::PrintText("e");
  // The wrap is a new line from row 25: rows 1-24 move up and the text goes
  // on in row 24; row 25 stays as it was.
  EXPECT_EQ(Row(1, 1, 3), "r02");
  // The mark of row 24 moved up one, while "r25" did not follow it into row 24.
  EXPECT_EQ(Row(23, 1, 3), "r24");
  EXPECT_EQ(Row(24, 1, 2), "e ");
  EXPECT_EQ(Row(25, 1, 3), "r25");
  EXPECT_EQ(Row(25, 77, 80), "abcd");
  EXPECT_EQ(console::CursorRow(), 24);
  EXPECT_EQ(console::CursorColumn(), 2);
}

TEST_F(ScreenTest, ALineOfExactlyEightyCharactersAndPrintLineGiveOneNewLine) {
  console::Locate(5, 1);
  // The eightieth x leaves the cursor waiting in column 80 of row 5, and the line's own end must
  // use up that pending wrap. Counting both would put the cursor in row 7.
  console::PrintLine(std::string(80, 'x'));
  EXPECT_EQ(console::CursorRow(), 6);
  EXPECT_EQ(console::CursorColumn(), 1);
  console::PrintText("y");
  EXPECT_EQ(Row(6, 1, 1), "y");

  // The same on row 24: one scroll, not two.
  MarkRows();
  console::Locate(24, 1);
  // Written in row 24, the z's end in row 23 after one scroll. A second scroll would leave them in
  // row 22 and "r03" at the top.
  console::PrintLine(std::string(80, 'z'));
  EXPECT_EQ(Row(1, 1, 3), "r02");
  EXPECT_EQ(Row(23), std::string(80, 'z'));
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(console::CursorRow(), 24);
}

struct ScrollCase {
  const char* name;
  int fromRow;
  bool scrolls;
};

// WithParamInterface adds GetParam to the console fixture, so each case runs as a test of its own
// on a fresh fixture object.
class PrintLineScroll : public ConsoleTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PrintLineScroll, MovesRowsOneToTwentyFourUpFromRowsTwentyFourAndTwentyFive) {
  const ScrollCase& c = GetParam();
  SCOPED_TRACE(c.name);
  MarkRows();
  // Set after the marks, so that a new row in 14,4 can be told from the cells already on the
  // screen.
  console::SetColor(14, 4);
  // Column 10 keeps the text clear of the marks in columns 1-3, which the checks below still need.
  console::Locate(c.fromRow, 10);
  console::PrintLine("line");
  if (c.scrolls) {
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(Row(r, 1, 3), Mark(r + 1)) << "row " << r;
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(Colors(24, 1, 80), "14,4") << "the new row is blank in the current colours";
    // This holds for a start in row 25 too: the cursor leaves it for row 24.
    EXPECT_EQ(console::CursorRow(), 24);
  } else {
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(Row(r, 1, 3), Mark(r)) << "row " << r;
    EXPECT_EQ(console::CursorRow(), c.fromRow + 1);
  }
  EXPECT_EQ(console::CursorColumn(), 1);
  EXPECT_EQ(Row(25, 1, 3), "r25") << "row 25 never scrolls";
  // From row 24 the text is carried up to 23 by the scroll it causes; in row 25 it stays put, and
  // from row 23 nothing moves.
  int written = c.fromRow == 25 ? 25 : c.fromRow == 24 ? 23 : c.fromRow;
  EXPECT_EQ(Row(written, 10, 13), "line") << "the text itself, after any scroll";
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintLineScroll,
                         ::testing::Values(ScrollCase{"from row 23", 23, false}, ScrollCase{"from row 24", 24, true},
                                           ScrollCase{"from row 25", 25, true}),
                         [](const auto& test_info) { return std::to_string(test_info.param.fromRow); });

TEST_F(ScreenTest, ScrollingManyTimesNeverTouchesRowTwentyFive) {
  console::Locate(25, 1);
  console::PrintText("status");
  console::Locate(1, 1);
  // Lines n0 to n22 fill rows 1-23 without a scroll. Each of the other 37 is written in row 24 and
  // scrolls once, so n59 ends in row 23 with the cursor below it.
  for (int i = 0; i < 60; ++i) console::PrintLine("n" + std::to_string(i));
  EXPECT_EQ(Row(25, 1, 6), "status");
  EXPECT_EQ(Row(23, 1, 3), "n59");
  EXPECT_EQ(console::CursorRow(), 24);
}

// What each code does when written at row 10, column 20 (with the row
// holding "ABCDEFGHIJKLMNOPQRSTUVWXYZ" from column 1, to see that moves
// erase nothing).
struct CodeCase {
  int code;
  int row, col;  // the cursor afterwards
  bool shown;    // the code's glyph is in the cell at 10,20
};

TEST_F(ScreenTest, ControlCodesMoveTheCursorAndEveryOtherCodeShowsItsGlyph) {
  // Codes missing here, apart from the bell, are expected to show a glyph. Code 12 only homes the
  // cursor: the row checks below would fail if it cleared the screen.
  const CodeCase moves[] = {
      {8, 10, 19, false},   // left
      {9, 10, 25, false},   // next tab stop
      {10, 11, 1, false},   // next line
      {11, 1, 1, false},    // home
      {12, 1, 1, false},    // home
      {13, 11, 1, false},   // next line
      {28, 10, 21, false},  // right
      {29, 10, 19, false},  // left
      {30, 9, 20, false},   // up
      {31, 11, 20, false},  // down
  };
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    console::ClearScreen();
    console::Locate(10, 1);
    console::PrintText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    console::Locate(10, 20);
    // The beep count runs on through the whole loop, so only the difference belongs to this code.
    int beepsBefore = backend.Beeps();
    // Built by length, because code 0 in a plain C string would end the text before it was
    // printed.
    console::PrintText(std::string(1, static_cast<char>(code)));
    // The default is a printed glyph with the cursor one column on, at 21; the bell and the table
    // of moves replace it.
    CodeCase expect{code, 10, 21, true};
    if (code == 7) expect = {7, 10, 20, false};
    for (const CodeCase& m : moves)
      if (m.code == code) expect = m;
    EXPECT_EQ(backend.Beeps() - beepsBefore, code == 7 ? 1 : 0);
    EXPECT_EQ(console::CursorRow(), expect.row);
    EXPECT_EQ(console::CursorColumn(), expect.col);
    // T is the twentieth letter, so it survives in column 20 when a code shows nothing. The
    // comparison for codes 128-255 needs a cell character that does not turn negative.
    EXPECT_EQ(static_cast<int>(screen().At(10, 20).ch), expect.shown ? code : 'T');
    EXPECT_EQ(Row(10, 1, 19), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Row(10, 21, 26), "UVWXYZ");
  }
}

TEST_F(ScreenTest, TheBellShowsNothingAndLeavesTheTextAroundItJoined) {
  console::Locate(2, 1);
  // The literal is split because a hex escape takes in every hex digit after it, and c and d are
  // hex digits.
  console::PrintText(
      "ab\x07"
      "cd");
  EXPECT_EQ(Row(2, 1, 5), "abcd ");
  EXPECT_EQ(backend.Beeps(), 1);
  // The bells take up no column, but the line still ends, moving the cursor from row 2 to row 3.
  console::PrintLine("\x07\x07");
  EXPECT_EQ(backend.Beeps(), 3);
  EXPECT_EQ(console::CursorRow(), 3);
}

TEST_F(ScreenTest, ClearScreenBlanksAllRowsInTheCurrentColoursAndHomesTheCursor) {
  console::Locate(25, 1);
  console::PrintText("status");
  console::Locate(12, 40);
  console::PrintText("text");
  console::SetColor(30, 2);
  // Clearing includes row 25, which scrolling leaves alone.
  console::ClearScreen();
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(Colors(r, 1, 80), "30,2") << "row " << r;
  }
  EXPECT_EQ(console::CursorRow(), 1);
  EXPECT_EQ(console::CursorColumn(), 1);
}

struct ColorCase {
  int fg, bg;
  const char* shown;  // "fg,bg" with fg 16-31 blinking and bg modulo 8
  // The cell keeps the foreground modulo 16 and the blink apart: 28 is stored as 12 with blink and
  // is shown as 28 again.
  int storedFg;
  bool blink;
};

TEST_F(ScreenTest, ForegroundsSixteenAndUpBlinkAndBackgroundsShowModuloEight) {
  const ColorCase cases[] = {
      {15, 1, "15,1", 15, false}, {0, 7, "0,7", 0, false},    {16, 0, "16,0", 0, false},
      {28, 7, "28,7", 12, true},  {31, 4, "31,4", 15, true},  {1, 11, "1,3", 1, false},
      {0, 15, "0,7", 0, false},   {12, 8, "12,0", 12, false}, {14, 9, "14,1", 14, false},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE("SetColor(" + std::to_string(c.fg) + "," + std::to_string(c.bg) + ")");
    console::SetColor(c.fg, c.bg);
    console::Locate(1, 1);
    console::PrintText("x");
    const console::Cell& cell = screen().At(1, 1);
    EXPECT_EQ(CellColors(screen(), 1, 1), c.shown);
    EXPECT_EQ(cell.fg, c.storedFg);
    EXPECT_EQ(cell.blink, c.blink || c.fg >= 16);
    // Background 11 shows as 3, and 8 as 0.
    EXPECT_EQ(cell.ShownBackground(), c.bg % 8);
  }
}

TEST_F(ScreenTest, LocateKeepsOmittedArgumentsAndSetsTheCursorLook) {
  console::Locate(5, 10);
  console::Locate(console::Keep, 20);
  EXPECT_EQ(console::CursorRow(), 5);
  EXPECT_EQ(console::CursorColumn(), 20);
  // Arguments left off the end count as Keep, so column 20 stays.
  console::Locate(7);
  EXPECT_EQ(console::CursorRow(), 7);
  EXPECT_EQ(console::CursorColumn(), 20);
  EXPECT_FALSE(screen().CursorVisible());
  // The third argument switches the cursor on or off; the last two are its start and stop lines.
  console::Locate(console::Keep, console::Keep, 1, 0, 7);
  EXPECT_TRUE(screen().CursorVisible());
  EXPECT_EQ(screen().CursorStart(), 0);
  EXPECT_EQ(screen().CursorStop(), 7);
  console::Locate(console::Keep, console::Keep, console::Keep, 7);  // start without stop sets both
  EXPECT_TRUE(screen().CursorVisible());
  EXPECT_EQ(screen().CursorStart(), 7);
  EXPECT_EQ(screen().CursorStop(), 7);
  console::Locate(console::Keep, console::Keep, 0);
  EXPECT_FALSE(screen().CursorVisible());
  // Changing only the look never moved the cursor from row 7.
  EXPECT_EQ(console::CursorRow(), 7);
}

TEST_F(ScreenTest, TheScreenIsShownWhenTheProgramWaitsNotOnEveryWrite) {
  // Taken as a baseline, so shows made before this point do not matter.
  int before = backend.Shows();
  console::PrintText("abc");
  console::PrintLine("def");
  EXPECT_EQ(backend.Shows(), before);
  console::Pause();
  EXPECT_EQ(backend.Shows(), before + 1);
  // Reads what the backend was given, not the screen model. "def" continues after "abc" because
  // PrintText ends no line.
  EXPECT_EQ(RowBytes(backend.Shown(), 1, 1, 6), "abcdef");
  EXPECT_EQ(backend.Pauses(), 1);
}

}  // namespace
}  // namespace kelto::test
