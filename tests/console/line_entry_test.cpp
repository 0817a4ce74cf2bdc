// Line entry: LineInput, InputText and InputNumber typed at through the
// scripted backend.

#include "console/line_entry.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "support/console_fixture.hpp"

namespace kelto::test {
namespace {

// The tests place the cursor, script the keys and then call an entry function. They compare what
// it returns with what it left in the cells and where the cursor ended, since text and echo have
// to stay in step through backspaces, wraps and scrolls.
class LineEntryTest : public ConsoleTest {};

TEST_F(LineEntryTest, EchoesInTheCurrentColoursWithTheCursorShownAndMovesOnAfterEnter) {
  console::SetColor(14, 1);
  console::Locate(5, 10);
  backend.Type("abc<Enter>");
  EXPECT_EQ(console::LineInput(), "abc");
  EXPECT_EQ(Row(5, 10, 13), "abc ");
  EXPECT_EQ(Colors(5, 10, 12), "14,1");
  // Shown() is the last frame presented, which was during the wait, while screen() is the state
  // after the call; the two differ here on purpose.
  EXPECT_TRUE(backend.Shown().CursorVisible()) << "the cursor shows while entry waits";
  EXPECT_FALSE(screen().CursorVisible()) << "and is hidden again afterwards";
  EXPECT_EQ(console::CursorRow(), 6);
  EXPECT_EQ(console::CursorColumn(), 1);
}

// Blanks, comma and quotes belong to the line here, whereas InputText parses them. The extended
// keys add neither text nor echo.
TEST_F(LineEntryTest, LineInputKeepsTheLineAsTypedAndTakesNoExtendedKeys) {
  console::Locate(3, 1);
  backend.Type("  a, \"b\" <Up><F1><Del>c  <Enter>");
  EXPECT_EQ(console::LineInput(), "  a, \"b\" c  ");
  EXPECT_EQ(Row(3, 1, 13), "  a, \"b\" c   ");
}

TEST_F(LineEntryTest, TheKeepCursorFormLeavesTheCursorBehindTheEntry) {
  console::Locate(5, 10);
  backend.Type("abc<Enter>");
  EXPECT_EQ(console::LineInput(true), "abc");
  EXPECT_EQ(console::CursorRow(), 5);
  // Three letters from column 10 fill columns 10 to 12, so the cursor rests in 13.
  EXPECT_EQ(console::CursorColumn(), 13);
}

// Esc yields nullopt, which the caller can tell from an empty line. The echo stays on the screen:
// m is rubbed out by the backspace, x takes its place, and "sx" remains.
TEST_F(LineEntryTest, EscAbandonsOnlyTheFormThatTakesIt) {
  console::Locate(25, 41);
  backend.Type("sm<Bs>x<Esc>");
  EXPECT_EQ(console::LineInputOrEscape(true), std::nullopt);
  EXPECT_EQ(Row(25, 41, 43), "sx ");
  EXPECT_FALSE(screen().CursorVisible());
  backend.Type("ab<Enter>");
  EXPECT_EQ(console::LineInputOrEscape(true), "ab");
  backend.Type("a<Esc>b<Enter>");
  EXPECT_EQ(console::LineInput(true), "ab");  // plain line entry ignores Esc
}

// The line holds at most 255 characters; b and c each ring once, and Enter still ends the entry.
TEST_F(LineEntryTest, TheTwoHundredFiftySixthCharacterRingsAndIsNotTaken) {
  console::Locate(1, 1);
  backend.Type(std::string(255, 'a') + "bc<Enter>");
  EXPECT_EQ(console::LineInput(), std::string(255, 'a'));
  EXPECT_EQ(backend.Beeps(), 2);
  // 255 characters from column 1 fill three rows of 80 and 15 columns of the fourth.
  EXPECT_EQ(Row(4, 1, 15), std::string(15, 'a'));
  EXPECT_EQ(Row(4, 16, 18), "   ") << "the refused characters are not echoed";
}

// A text key enters its letters one by one, so backspace removes single letters: EUR5 less two
// characters is EU.
TEST_F(LineEntryTest, TakesCodePage437LettersAndTheLettersOfATextKeyAsTyped) {
  console::Locate(2, 1);
  backend.Type("Zo<137> M<129>ller <Text:EUR>5<Bs><Bs><Enter>");
  EXPECT_EQ(console::LineInput(), "Zo\x89 M\x81ller EU");
  // The text takes 13 columns; the three blanks after it show that R and 5 were cleared from the
  // screen too.
  EXPECT_EQ(Row(2, 1, 16), "Zo\x89 M\x81ller EU   ");
  EXPECT_EQ(backend.Beeps(), 0);
}

// With 253 characters entered, EUR would need 256, so only E goes in; (C) then gives its letter C
// as the 255th. Zh finds the line full and rings once for the whole key, not once for each letter.
TEST_F(LineEntryTest, ATextKeyWithoutRoomTypesItsOneLetterAndAFullLineRings) {
  console::Locate(1, 1);
  backend.Type(std::string(253, 'a') + "<Text:EUR><Text:(C)><Text:Zh><Enter>");
  EXPECT_EQ(console::LineInput(), std::string(253, 'a') + "EC");
  EXPECT_EQ(backend.Beeps(), 1);
}

// The first backspace comes with nothing entered, so it must not touch column 9, in front of the
// entry.
TEST_F(LineEntryTest, BackspaceDeletesTheLastCharacterFromTextAndScreen) {
  console::Locate(5, 10);
  backend.Type("<Bs>abc<Bs><Bs>x<Enter>");
  EXPECT_EQ(console::LineInput(), "ax");
  EXPECT_EQ(Row(5, 9, 13), " ax  ");
}

// a, b and c fill columns 78 to 80 and d wraps to row 6. Three backspaces remove d, c and b, so
// the cursor has to climb back to row 5 before X lands in column 79.
TEST_F(LineEntryTest, BackspaceGoesBackAcrossAWrappedRow) {
  console::Locate(5, 78);
  backend.Type("abcd<Bs><Bs><Bs>X<Enter>");
  EXPECT_EQ(console::LineInput(), "aX");
  EXPECT_EQ(Row(5, 78, 80), "aX ");
  EXPECT_EQ(Row(6, 1, 2), "  ");
  EXPECT_EQ(console::CursorRow(), 6);
  EXPECT_EQ(console::CursorColumn(), 1);
}

// The scroll moves the start of the entry up a row, and backspace must follow it there. After c
// and b are deleted, X has to land in row 23, column 80, not in row 24 where the typing began.
TEST_F(LineEntryTest, BackspaceFollowsAnEntryThatScrolledOffTheBottomRow) {
  console::Locate(25, 1);
  console::PrintText("status");
  console::Locate(24, 79);
  backend.Type("abc<Bs><Bs>X<Enter>");
  EXPECT_EQ(console::LineInput(), "aX");
  // "c" wrapped from row 24 and scrolled "ab" up into row 23.
  EXPECT_EQ(Row(23, 79, 80), "aX");
  EXPECT_EQ(Row(24, 1, 2), "  ");
  // Row 25 takes no part in the scroll, so a status line there survives.
  EXPECT_EQ(Row(25, 1, 6), "status");
  EXPECT_EQ(console::CursorRow(), 24);
  EXPECT_EQ(console::CursorColumn(), 1);
}

// Ten digits from column 71 end exactly in column 80. The wrap is still waiting when Enter comes,
// so the two together make one new line: row 6, not 7.
TEST_F(LineEntryTest, AnEntryEndingInColumnEightyMovesOnOneRowAfterEnter) {
  console::Locate(5, 71);
  backend.Type("0123456789<Enter>");
  EXPECT_EQ(console::LineInput(), "0123456789");
  EXPECT_EQ(console::CursorRow(), 6);
  EXPECT_EQ(console::CursorColumn(), 1);
}

// Row 24 is the bottom of the scrolling area, so Enter lifts the entry to row 23 and the cursor
// stays on 24.
TEST_F(LineEntryTest, EnterOnRowTwentyFourScrollsAsPrintLineDoes) {
  console::Locate(24, 1);
  backend.Type("hi<Enter>");
  EXPECT_EQ(console::LineInput(), "hi");
  EXPECT_EQ(Row(23, 1, 2), "hi");
  EXPECT_EQ(console::CursorRow(), 24);
}

// Where the pieces of a refused entry land: the entry, the skipped row or
// "Overflow", "Redo from start", and the row where entry starts again.
struct RedoCase {
  const char* name;
  int row;            // where entry starts
  const char* typed;  // first a refused entry, then an accepted one
  // Chooses InputNumber, whose accepted answer must be 7, or InputText, whose answer must be ok;
  // typed has to end to match.
  bool number;
  const char* below;                          // what the row below the entry says
  int entryRow, belowRow, redoRow, againRow;  // where each ended up
};

class RedoFromStart : public ConsoleTest, public ::testing::WithParamInterface<RedoCase> {};

TEST_P(RedoFromStart, IsPlacedBelowTheEntryAndEntryStartsAgainUnderIt) {
  const RedoCase& c = GetParam();
  SCOPED_TRACE(std::string(c.name) + ": typed " + c.typed);
  console::Locate(c.row, 10);
  backend.Type(c.typed);
  std::string again;
  if (c.number) {
    EXPECT_EQ(console::InputNumber(), 7);
    again = "7";
  } else {
    EXPECT_EQ(console::InputText(), "ok");
    again = "ok";
  }
  // The refused entry is everything before the first "<", so typed needs a key name directly after
  // it and cannot use <Lt> inside it.
  std::string first(c.typed, std::string_view(c.typed).find('<'));
  EXPECT_EQ(Row(c.entryRow, 10, 9 + static_cast<int>(first.size())), first);
  // The whole row is compared, padded to 80 columns, so an empty below demands a blank row.
  EXPECT_EQ(Row(c.belowRow), std::string(c.below) + std::string(80 - std::string(c.below).size(), ' '));
  EXPECT_EQ(Row(c.redoRow, 1, 16), "Redo from start ");
  EXPECT_EQ(Row(c.againRow, 1, static_cast<int>(again.size()) + 1), again + " ");
  // The Enter after the accepted entry moves down one row, with 24 as the limit: 8 gives 9, and 23
  // gives 24.
  EXPECT_EQ(console::CursorRow(), std::min(c.againRow + 1, 24));
  EXPECT_EQ(console::CursorColumn(), 1);
}

// In the last case four new lines scroll the screen, after the entry, Overflow, the redo message
// and the accepted 7. The entry thus climbs from row 24 to 20, with the others in 21, 22 and 23.
INSTANTIATE_TEST_SUITE_P(
    Entries, RedoFromStart,
    ::testing::Values(RedoCase{"two numbers", 5, "1,2<Enter>7<Enter>", true, "", 5, 6, 7, 8},
                      RedoCase{"letters for a number", 5, "abc<Enter>7<Enter>", true, "", 5, 6, 7, 8},
                      RedoCase{"overflow", 5, "40000<Enter>7<Enter>", true, "Overflow", 5, 6, 7, 8},
                      RedoCase{"negative overflow", 5, "-32769<Enter>7<Enter>", true, "Overflow", 5, 6, 7, 8},
                      RedoCase{"two texts", 5, "a,b<Enter>ok<Enter>", false, "", 5, 6, 7, 8},
                      RedoCase{"text after the quote", 5, "\"a\"b<Enter>ok<Enter>", false, "", 5, 6, 7, 8},
                      // At the bottom each new line scrolls: the pieces keep
                      // their places relative to each other.
                      RedoCase{"overflow on row 24", 24, "99999<Enter>7<Enter>", true, "Overflow", 20, 21, 22, 23}),
    [](const auto& test_info) {
      std::string n = test_info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(LineEntryTest, InputTextAndInputNumberTakeOneItem) {
  backend.Type("  \"Smith, John\"  <Enter>   Jones  <Enter> -2.5 <Enter><Enter>");
  EXPECT_EQ(console::InputText(), "Smith, John");
  EXPECT_EQ(console::InputText(), "Jones");
  EXPECT_EQ(console::InputNumber(), -2);
  EXPECT_EQ(console::InputNumber(), 0);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kelto::test
