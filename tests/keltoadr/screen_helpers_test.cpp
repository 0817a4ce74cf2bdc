/*
 * Runs the drawing and key-waiting helpers on a scripted console and reads back the characters,
 * colours and cursor they leave. The drawing tests first set known colours, so that a helper's own
 * colours can be told from the ones around it. Rows and columns count from 1 and ranges include
 * both ends. A stretch in one colour reads back as "foreground,background", and several such
 * readings are often joined into one string before comparing.
 */
#include "keltoadr/screen_helpers.hpp"

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kelto::keltoadr {
namespace {

class ScreenHelpersTest : public kelto::test::ConsoleTest {
 protected:
  std::string Repeat(std::string_view glyph, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += Cp(glyph);
    return out;
  }
  // Rows top..bottom, columns from..to, are all ch in colours.
  void ExpectArea(int top, int bottom, int from, int to, char ch, const std::string& colors) {
    // Both ends count, so columns 25 to 54 need 30 characters. The colours must be one pair that
    // holds for the whole row.
    for (int r = top; r <= bottom; ++r) {
      EXPECT_EQ(Row(r, from, to), std::string(static_cast<std::size_t>(to - from + 1), ch)) << "row " << r;
      EXPECT_EQ(Colors(r, from, to), colors) << "row " << r;
    }
  }
};

TEST_F(ScreenHelpersTest, DrawHeadingDrawsTheTitleBarAndItsShadow) {
  console::SetColor(15, 1);
  console::ClearScreen();
  DrawHeading();
  EXPECT_EQ(Row(1, 21, 59), Cp("╓") + Repeat("─", 37) + Cp("╖"));
  EXPECT_EQ(Row(2, 21, 59), Cp("║") + " K E L T O   5.07    D a t a B a s e " + Cp("║"));
  EXPECT_EQ(Row(3, 21, 59), Cp("╙") + Repeat("─", 37) + Cp("╜"));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Colors(r, 21, 59), "15,4") << "row " << r;
  // The shadow lies one column right of and one row below the bar: full blocks at column 60 beside
  // rows 2 and 3, then half blocks on row 4 from column 22 to 60.
  EXPECT_EQ(Row(2, 60, 60) + Row(3, 60, 60), Cp("██"));
  EXPECT_EQ(Row(4, 22, 60), Repeat("▀", 39));
  // Three readings of "0,1" joined without a separator give "0,10,10,1".
  EXPECT_EQ(Colors(2, 60, 60) + Colors(3, 60, 60) + Colors(4, 22, 60), "0,10,10,1");
  // Around it the blue screen is untouched.
  EXPECT_EQ(Row(1, 60, 60) + Row(4, 21, 21) + Row(4, 61, 61), "   ");
  EXPECT_EQ(Colors(1, 60, 60) + Colors(4, 21, 21), "15,115,1");
  // The heading leaves its own 15 on 4 in force, so a caller that goes on drawing in other colours
  // has to set them again.
  EXPECT_EQ(screen().Foreground(), 15);
  EXPECT_EQ(screen().Background(), 4);
}

TEST_F(ScreenHelpersTest, DrawTitleBoxBoxesTheTextWithAShadow) {
  console::SetColor(15, 1);
  console::ClearScreen();
  // The box is two columns wider than its text: 17 characters from column 32 end at column 50, and
  // the shadow takes column 51.
  DrawTitleBox(3, 32, 15, 2, "Adding New Record");
  EXPECT_EQ(Row(3, 32, 50), Cp("┌") + Repeat("─", 17) + Cp("┐"));
  EXPECT_EQ(Row(4, 32, 50), Cp("│") + "Adding New Record" + Cp("│"));
  EXPECT_EQ(Row(5, 32, 50), Cp("└") + Repeat("─", 17) + Cp("┘"));
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(Colors(r, 32, 50), "15,2") << "row " << r;
  EXPECT_EQ(Row(4, 51, 51) + Row(5, 51, 51), Cp("██"));
  EXPECT_EQ(Row(6, 33, 51), Repeat("▀", 19));
  EXPECT_EQ(Colors(4, 51, 51) + Colors(5, 51, 51) + Colors(6, 33, 51), "0,10,10,1");
  EXPECT_EQ(Row(3, 51, 51) + Row(6, 32, 32) + Row(6, 52, 52), "   ");
  // Unlike the heading, this helper ends in the shadow's colours, 0 on 1, not in the 15 on 2 it
  // was given.
  EXPECT_EQ(screen().Foreground(), 0);
  EXPECT_EQ(screen().Background(), 1);
}

TEST_F(ScreenHelpersTest, DrawFrameStyleZeroFillsAllButTheRightColumn) {
  console::SetColor(7, 1);
  console::ClearScreen();
  for (int r = 1; r <= 25; ++r) {
    console::Locate(r, 1);
    // Row 25 gets one dot fewer so that the fill stops short of the screen's last cell and cannot
    // wrap off the bottom and scroll the rows checked below.
    console::PrintText(std::string(r == 25 ? 79 : 80, '.'));
  }
  console::SetColor(15, 0);
  // The cursor is switched on here so that finding it off at the end shows that DrawFrame hid it.
  console::Locate(1, 1, 1);
  // The arguments are top, bottom, left and right, then the style. Style 0 stops at column 54
  // although 55 was asked for; style 1 uses its right column for the frame.
  DrawFrame(5, 19, 25, 55, 0);
  ExpectArea(5, 19, 25, 54, ' ', "15,0");
  ExpectArea(5, 19, 55, 55, '.', "7,1");
  ExpectArea(4, 4, 25, 55, '.', "7,1");
  ExpectArea(20, 20, 24, 55, '.', "7,1");
  EXPECT_FALSE(screen().CursorVisible());
}

TEST_F(ScreenHelpersTest, DrawFrameStyleOneAddsADoubleLineFrame) {
  console::SetColor(0, 3);
  DrawFrame(8, 13, 15, 65, 1);
  EXPECT_EQ(Row(8, 15, 65), Cp("╔") + Repeat("═", 49) + Cp("╗"));
  for (int r = 9; r <= 12; ++r) {
    EXPECT_EQ(Row(r, 15, 15) + Row(r, 65, 65), Cp("║║")) << "row " << r;
    EXPECT_EQ(Row(r, 16, 64), std::string(49, ' ')) << "row " << r;
  }
  EXPECT_EQ(Row(13, 15, 65), Cp("╚") + Repeat("═", 49) + Cp("╝"));
  for (int r = 8; r <= 13; ++r) EXPECT_EQ(Colors(r, 15, 65), "0,3") << "row " << r;
  EXPECT_EQ(Colors(8, 14, 14) + Colors(8, 66, 66), "7,07,0");
  EXPECT_FALSE(screen().CursorVisible());
}

TEST_F(ScreenHelpersTest, CenterTextStartsAtHalfTheSpareColumnsRoundedDown) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"INDEXING DATABASE FILE", 29},
      {"End of database file", 30},
      {"Beginning of file", 31},
      {"Delete this record ?  Y/N ", 27},
      {"That name is not on file...   Please choose again", 15},
      {std::string(78, 'x'), 1},
  };
  for (const auto& [text, column] : cases) {
    // A new binding keeps the cases apart. Otherwise the E of "End of database file" would still
    // stand at column 30, where the next case expects a blank.
    console::ConsoleBinding fresh(backend.Parts(), "test");
    console::SetColor(14, 4);
    console::Locate(1, 1, 1);
    CenterText(25, text);
    // The start column is (80 - length) / 2: 17 characters leave 63 spare and start at 31. A text
    // of 22 starts at 29, ends at 50 and leaves the cursor at 51.
    const int end = column + static_cast<int>(text.size()) - 1;
    EXPECT_EQ(Row(25, column, end), text);
    // The 78-character text starts at column 1 and has no column to its left to check.
    if (column > 1) {
      EXPECT_EQ(Row(25, column - 1, column - 1), " ") << text;
    }
    EXPECT_EQ(Colors(25, column, end), "14,4") << text;
    EXPECT_EQ(screen().CursorColumn(), end + 1) << text;
    EXPECT_TRUE(screen().CursorVisible()) << text;
    EXPECT_EQ(screen().Foreground(), 14);
  }
}

TEST_F(ScreenHelpersTest, ClearStatusLineFillsRow25WithoutScrolling) {
  console::SetColor(7, 0);
  console::Locate(24, 1);
  console::PrintText("row 24");
  // All 80 columns are filled, the last cell included. Row 24 staying in place and a scroll count
  // of 0 show that writing that cell did not push the screen up.
  ClearStatusLine();
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(Colors(25, 1, 80), "15,4");
  EXPECT_EQ(Row(24, 1, 6), "row 24");
  EXPECT_EQ(screen().ScrollCount(), 0u);
  EXPECT_EQ(screen().Foreground(), 15);
  EXPECT_EQ(screen().Background(), 4);
}

TEST_F(ScreenHelpersTest, WaitAnyKeyTakesOneKeyOfAnyKind) {
  backend.Type("<Up>x");
  WaitAnyKey();
  // An extended key such as Up counts as one key, so the x is still waiting after the first call.
  EXPECT_EQ(backend.KeysLeft(), 1u);
  WaitAnyKey();
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(ScreenHelpersTest, AskYesNoIgnoresEveryOtherKeySilently) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<Up><Down><Enter><Esc>xY1", "Y"}, {"y", "Y"}, {"<F1>N", "N"}, {"<Ext:21>n", "N"}};
  for (const auto& [keys, answer] : cases) {
    console::ConsoleBinding fresh(backend.Parts(), "test");
    // The answer is both returned and kept in YesNoAnswer. Clearing it first keeps the answer of
    // the previous case from passing the check below.
    YesNoAnswer.clear();
    backend.Type(keys);
    EXPECT_EQ(AskYesNo(), answer) << keys;
    EXPECT_EQ(YesNoAnswer, answer) << keys;
    // Just the first script has a key after its answer. That 1 must stay in the queue, which shows
    // that reading stops at the Y, and the loop below drains it before the next case.
    EXPECT_EQ(backend.KeysLeft(), keys.back() == '1' ? 1u : 0u) << keys;
    EXPECT_EQ(backend.Beeps(), 0) << keys;
    EXPECT_EQ(Row(1), std::string(80, ' ')) << keys;
    while (backend.KeysLeft() > 0) WaitAnyKey();
  }
}

}  // namespace
}  // namespace kelto::keltoadr
