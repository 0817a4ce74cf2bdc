// The console's named forms (Place, ColorPair, the cursor's names) draw
// exactly what the numeric forms draw: each case runs both on fresh
// screens and compares every cell, the colours for later output and the
// cursor.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "console/console.hpp"
#include "console/scripted_backend.hpp"

namespace kelto::test {
namespace {

// The screen draw leaves behind on a console of its own.
console::Screen DrawnBy(const std::function<void()>& draw) {
  // The console functions draw on whichever console is bound, so the binding must be in place
  // before draw runs. The screen is returned by value because backend and binding end with this
  // function.
  console::ScriptedBackend backend;
  console::ConsoleBinding binding(backend.Parts(), "test");
  draw();
  return console::ConsoleScreen();
}

std::string Describe(const console::Cell& c) {
  return "'" + std::string(1, static_cast<char>(c.ch)) + "' " + std::to_string(c.fg) + "," + std::to_string(c.bg) +
         (c.blink ? " blinking" : "");
}

// The colours for later output and the cursor with its look.
std::string StateOf(const console::Screen& s) {
  std::ostringstream out;
  // A pending wrap is reported because the cursor position alone does not tell whether the next
  // character will move to a new row.
  out << "colours " << s.Foreground() << "," << s.Background() << " cursor " << s.CursorRow() << "," << s.CursorColumn()
      << (s.WrapPending() ? " waiting" : "") << (s.CursorVisible() ? " shown " : " hidden ") << s.CursorStart() << "-"
      << s.CursorStop();
  return out.str();
}

// Empty when the screens agree, otherwise the first difference.
std::string Difference(const console::Screen& a, const console::Screen& b) {
  // Rows and columns count from 1. The search stops at the first differing cell, so one scroll
  // error does not flood the report.
  for (int r = 1; r <= console::Screen::kRows; ++r)
    for (int c = 1; c <= console::Screen::kCols; ++c)
      if (a.At(r, c) != b.At(r, c))
        return "cell " + std::to_string(r) + "," + std::to_string(c) + ": " + Describe(a.At(r, c)) + " vs " +
               Describe(b.At(r, c));
  // Compared even when the cells agree: two forms can draw the same text and still leave different
  // colours or a different cursor for later output.
  const std::string stateA = StateOf(a), stateB = StateOf(b);
  return stateA == stateB ? "" : stateA + " vs " + stateB;
}

// Each function runs on a blank console of its own, so any preparation a case needs must be
// written into both of them.
struct FormCase {
  const char* what;
  std::function<void()> numeric;
  std::function<void()> named;
};

// Rows 1-25 filled with a mark, so a scroll shows in the comparison.
void MarkRows() {
  for (int r = 1; r <= console::Screen::kRows; ++r) console::PrintAt(r, 1, 7, 0, "row " + std::to_string(r));
}

// In each row the numeric form comes first and sets the standard, with the colours as foreground,
// then background: 15, 1 is White on Blue.
const FormCase kCases[] = {
    {"PrintAt in place and colours", [] { console::PrintAt(3, 15, 15, 1, "text"); },
     [] {
       console::PrintAt(console::Place{3, 15}, console::ColorPair{console::Color::White, console::Color::Blue}, "text");
     }},
    {"the PC order of the colours, not ANSI's",
     [] {
       // In PC order blue is 1, cyan 3, red 4 and brown 6, whereas ANSI has red 1 and blue 4, and
       // yellow 3 and cyan 6. Each pair here uses two colours that the wrong order would swap, and
       // the bright ones add 8 to the same numbers.
       console::PrintAt(1, 1, 4, 1, "a");
       console::PrintAt(2, 1, 6, 3, "b");
       console::PrintAt(3, 1, 14, 11, "c");
       console::PrintAt(4, 1, 12, 9, "d");
       console::PrintAt(5, 1, 13, 10, "e");
     },
     [] {
       console::PrintAt(console::Place{1, 1}, console::ColorPair{console::Color::Red, console::Color::Blue}, "a");
       console::PrintAt(console::Place{2, 1}, console::ColorPair{console::Color::Brown, console::Color::Cyan}, "b");
       console::PrintAt(console::Place{3, 1}, console::ColorPair{console::Color::Yellow, console::Color::LightCyan},
                        "c");
       console::PrintAt(console::Place{4, 1}, console::ColorPair{console::Color::LightRed, console::Color::LightBlue},
                        "d");
       console::PrintAt(console::Place{5, 1},
                        console::ColorPair{console::Color::LightMagenta, console::Color::LightGreen}, "e");
     }},
    {"a bright background is kept as set", [] { console::PrintAt(10, 2, 15, 8, "box"); },
     [] {
       // DarkGray is 8, so a background cut down to three bits would turn black and differ here.
       console::PrintAt(console::Place{10, 2}, console::ColorPair{console::Color::White, console::Color::DarkGray},
                        "box");
     }},
    {"a blinking foreground", [] { console::PrintAt(4, 62, 31, 4, "48"); },
     [] {
       // Blinking adds 16 to the foreground: White is 15, so the numeric form passes 31.
       console::PrintAt(console::Place{4, 62}, console::Blinking({console::Color::White, console::Color::Red}), "48");
     }},
    {"the inverse of a pair", [] { console::PrintAt(11, 20, 0, 7, "item"); },
     [] {
       // LightGray on Black is 7, 0; the inverse swaps them to 0, 7.
       console::PrintAt(console::Place{11, 20},
                        console::ColorPair{console::Color::LightGray, console::Color::Black}.Inverse(), "item");
     }},
    {"a new line after the text", [] { console::PrintAt(7, 21, 15, 1, "line", console::LineEnd::NewLine); },
     [] {
       console::PrintAt(console::Place{7, 21}, console::ColorPair{console::Color::White, console::Color::Blue}, "line",
                        console::LineEnd::NewLine);
     }},
    {"text past column 80 and a new line on row 24 scroll alike",
     [] {
       // The marked rows make the scroll visible. From column 75 six letters of "wrapping" fit and
       // "ng" goes to a new row, which scrolls at row 24; the new line then scrolls once more.
       MarkRows();
       console::PrintAt(24, 75, 2, 0, "wrapping", console::LineEnd::NewLine);
     },
     [] {
       MarkRows();
       console::PrintAt(console::Place{24, 75}, console::ColorPair{console::Color::Green, console::Color::Black},
                        "wrapping", console::LineEnd::NewLine);
     }},
    {"text ending in column 80 of row 25", [] { console::PrintAt(25, 77, 15, 4, "abcd"); },
     [] {
       // The text fills columns 77 to 80 and ends in the last cell of the screen, where the forms
       // could differ in the waiting wrap as well as in the cells.
       console::PrintAt(console::Place{25, 77}, console::ColorPair{console::Color::White, console::Color::Red}, "abcd");
     }},
    {"a place off the screen clamps", [] { console::PrintAt(0, 90, 15, 1, "x"); },
     [] {
       // Row 0 and column 90 both lie outside the 25 by 80 screen, one below and one above its
       // range, so both directions of clamping are covered.
       console::PrintAt(console::Place{0, 90}, console::ColorPair{console::Color::White, console::Color::Blue}, "x");
     }},
    {"SetColor and ClearScreen",
     [] {
       // 30 is Yellow, 14, plus 16 for blinking.
       console::SetColor(30, 1);
       console::ClearScreen();
     },
     [] {
       console::SetColor(console::Blinking({console::Color::Yellow, console::Color::Blue}));
       console::ClearScreen();
     }},
    {"Locate then text",
     [] {
       console::Locate(13, 20);
       console::PrintText("PLEASE");
     },
     [] {
       console::Locate(console::Place{13, 20});
       console::PrintText("PLEASE");
     }},
    {"Place steps down and right", [] { console::PrintAt(13, 32, 15, 4, "C"); },
     [] {
       // Down adds to the row and Right to the column: 10 + 3 is 13 and 28 + 4 is 32.
       console::PrintAt(console::Place{10, 28}.Down(3).Right(4),
                        console::ColorPair{console::Color::White, console::Color::Red}, "C");
     }},
    {"HideCursor",
     [] {
       // The arguments after row and column are visibility and the first and last line of the
       // cursor's shape. An unusual shape, 3 to 5, is set first so that a HideCursor which reset
       // it would show up.
       console::Locate(5, 5, 1, 3, 5);
       console::Locate(console::Keep, console::Keep, 0);
     },
     [] {
       console::Locate(5, 5, 1, 3, 5);
       console::HideCursor();
     }},
    {"ShowCursor keeps the shape",
     [] {
       // The cursor starts hidden with the shape 3 to 5, so the case needs ShowCursor to change
       // the visibility and nothing else.
       console::Locate(5, 5, 0, 3, 5);
       console::Locate(console::Keep, console::Keep, 1);
     },
     [] {
       console::Locate(5, 5, 0, 3, 5);
       console::ShowCursor();
     }},
    {"ShowCursor as a line",
     [] {
       console::Locate(5, 5, 0, 3, 5);
       // Only the start line is passed, so the stop line is left to Locate's own rule, and
       // kLineCursor has to lead to the same result.
       console::Locate(console::Keep, console::Keep, 1, 7);
     },
     [] {
       console::Locate(5, 5, 0, 3, 5);
       console::ShowCursor(console::kLineCursor);
     }},
    {"ShowCursor as a block",
     [] {
       console::Locate(5, 5, 0, 3, 5);
       console::Locate(console::Keep, console::Keep, 1, 0, 7);
     },
     [] {
       console::Locate(5, 5, 0, 3, 5);
       console::ShowCursor(console::kBlockCursor);
     }},
};

TEST(NamedForms, DrawWhatTheNumericFormsDraw) {
  for (const FormCase& c : kCases) {
    // Kept because it serves twice: against the named form, which must match, and against an
    // untouched console, which must not.
    const console::Screen numeric = DrawnBy(c.numeric);
    EXPECT_EQ(Difference(numeric, DrawnBy(c.named)), "") << c.what;
    // A case whose two forms both leave a blank screen would prove nothing.
    EXPECT_NE(Difference(numeric, DrawnBy([] {})), "") << c.what << " draws nothing";
  }
}

TEST(NamedForms, ColorPairOfGivesBackTheNumbersItWasMadeOf) {
  // Covers 32 foregrounds by 16 backgrounds. A foreground of 16 or more is split into a colour and
  // the blink flag, and ForegroundCode has to put them together again: 31 becomes White with blink
  // and returns as 31.
  for (int fg = 0; fg <= 31; ++fg)
    for (int bg = 0; bg <= 15; ++bg) {
      const console::ColorPair pair = console::ColorPairOf(fg, bg);
      EXPECT_EQ(pair.ForegroundCode(), fg) << fg << "," << bg;
      EXPECT_EQ(pair.BackgroundCode(), bg) << fg << "," << bg;
      EXPECT_EQ(pair.blink, fg >= 16) << fg << "," << bg;
    }
}

}  // namespace
}  // namespace kelto::test
