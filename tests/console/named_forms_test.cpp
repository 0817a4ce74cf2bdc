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
Screen DrawnBy(const std::function<void()>& draw) {
  ScriptedBackend backend;
  ConsoleBinding binding(backend.Parts(), "test");
  draw();
  return ConsoleScreen();
}

std::string Describe(const Cell& c) {
  return "'" + std::string(1, static_cast<char>(c.ch)) + "' " + std::to_string(c.fg) + "," + std::to_string(c.bg) +
         (c.blink ? " blinking" : "");
}

// The colours for later output and the cursor with its look.
std::string StateOf(const Screen& s) {
  std::ostringstream out;
  out << "colours " << s.Foreground() << "," << s.Background() << " cursor " << s.CursorRow() << ","
      << s.CursorColumn() << (s.WrapPending() ? " waiting" : "") << (s.CursorVisible() ? " shown " : " hidden ")
      << s.CursorStart() << "-" << s.CursorStop();
  return out.str();
}

// Empty when the screens agree, otherwise the first difference.
std::string Difference(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (a.At(r, c) != b.At(r, c))
        return "cell " + std::to_string(r) + "," + std::to_string(c) + ": " + Describe(a.At(r, c)) + " vs " +
               Describe(b.At(r, c));
  const std::string stateA = StateOf(a), stateB = StateOf(b);
  return stateA == stateB ? "" : stateA + " vs " + stateB;
}

struct FormCase {
  const char* what;
  std::function<void()> numeric;
  std::function<void()> named;
};

// Rows 1-25 filled with a mark, so a scroll shows in the comparison.
void MarkRows() {
  for (int r = 1; r <= Screen::kRows; ++r) PrintAt(r, 1, 7, 0, "row " + std::to_string(r));
}

const FormCase kCases[] = {
    {"PrintAt in place and colours",
     [] { PrintAt(3, 15, 15, 1, "text"); },
     [] { PrintAt(Place{3, 15}, ColorPair{Color::White, Color::Blue}, "text"); }},
    {"the PC order of the colours, not ANSI's",
     [] {
       PrintAt(1, 1, 4, 1, "a");
       PrintAt(2, 1, 6, 3, "b");
       PrintAt(3, 1, 14, 11, "c");
       PrintAt(4, 1, 12, 9, "d");
       PrintAt(5, 1, 13, 10, "e");
     },
     [] {
       PrintAt(Place{1, 1}, ColorPair{Color::Red, Color::Blue}, "a");
       PrintAt(Place{2, 1}, ColorPair{Color::Brown, Color::Cyan}, "b");
       PrintAt(Place{3, 1}, ColorPair{Color::Yellow, Color::LightCyan}, "c");
       PrintAt(Place{4, 1}, ColorPair{Color::LightRed, Color::LightBlue}, "d");
       PrintAt(Place{5, 1}, ColorPair{Color::LightMagenta, Color::LightGreen}, "e");
     }},
    {"a bright background is kept as set",
     [] { PrintAt(10, 2, 15, 8, "box"); },
     [] { PrintAt(Place{10, 2}, ColorPair{Color::White, Color::DarkGray}, "box"); }},
    {"a blinking foreground",
     [] { PrintAt(4, 62, 31, 4, "48"); },
     [] { PrintAt(Place{4, 62}, Blinking({Color::White, Color::Red}), "48"); }},
    {"the inverse of a pair",
     [] { PrintAt(11, 20, 0, 7, "item"); },
     [] { PrintAt(Place{11, 20}, ColorPair{Color::LightGray, Color::Black}.Inverse(), "item"); }},
    {"a new line after the text",
     [] { PrintAt(7, 21, 15, 1, "line", LineEnd::NewLine); },
     [] { PrintAt(Place{7, 21}, ColorPair{Color::White, Color::Blue}, "line", LineEnd::NewLine); }},
    {"text past column 80 and a new line on row 24 scroll alike",
     [] {
       MarkRows();
       PrintAt(24, 75, 2, 0, "wrapping", LineEnd::NewLine);
     },
     [] {
       MarkRows();
       PrintAt(Place{24, 75}, ColorPair{Color::Green, Color::Black}, "wrapping", LineEnd::NewLine);
     }},
    {"text ending in column 80 of row 25",
     [] { PrintAt(25, 77, 15, 4, "abcd"); },
     [] { PrintAt(Place{25, 77}, ColorPair{Color::White, Color::Red}, "abcd"); }},
    {"a place off the screen clamps",
     [] { PrintAt(0, 90, 15, 1, "x"); },
     [] { PrintAt(Place{0, 90}, ColorPair{Color::White, Color::Blue}, "x"); }},
    {"SetColor and ClearScreen",
     [] {
       SetColor(30, 1);
       ClearScreen();
     },
     [] {
       SetColor(Blinking({Color::Yellow, Color::Blue}));
       ClearScreen();
     }},
    {"Locate then text",
     [] {
       Locate(13, 20);
       PrintText("PLEASE");
     },
     [] {
       Locate(Place{13, 20});
       PrintText("PLEASE");
     }},
    {"Place steps down and right",
     [] { PrintAt(13, 32, 15, 4, "C"); },
     [] { PrintAt(Place{10, 28}.Down(3).Right(4), ColorPair{Color::White, Color::Red}, "C"); }},
    {"HideCursor",
     [] {
       Locate(5, 5, 1, 3, 5);
       Locate(Keep, Keep, 0);
     },
     [] {
       Locate(5, 5, 1, 3, 5);
       HideCursor();
     }},
    {"ShowCursor keeps the shape",
     [] {
       Locate(5, 5, 0, 3, 5);
       Locate(Keep, Keep, 1);
     },
     [] {
       Locate(5, 5, 0, 3, 5);
       ShowCursor();
     }},
    {"ShowCursor as a line",
     [] {
       Locate(5, 5, 0, 3, 5);
       Locate(Keep, Keep, 1, 7);
     },
     [] {
       Locate(5, 5, 0, 3, 5);
       ShowCursor(kLineCursor);
     }},
    {"ShowCursor as a block",
     [] {
       Locate(5, 5, 0, 3, 5);
       Locate(Keep, Keep, 1, 0, 7);
     },
     [] {
       Locate(5, 5, 0, 3, 5);
       ShowCursor(kBlockCursor);
     }},
};

TEST(NamedForms, DrawWhatTheNumericFormsDraw) {
  for (const FormCase& c : kCases) {
    const Screen numeric = DrawnBy(c.numeric);
    EXPECT_EQ(Difference(numeric, DrawnBy(c.named)), "") << c.what;
    // A case whose two forms both leave a blank screen would prove nothing.
    EXPECT_NE(Difference(numeric, DrawnBy([] {})), "") << c.what << " draws nothing";
  }
}

TEST(NamedForms, ColorPairOfGivesBackTheNumbersItWasMadeOf) {
  for (int fg = 0; fg <= 31; ++fg)
    for (int bg = 0; bg <= 15; ++bg) {
      const ColorPair pair = ColorPairOf(fg, bg);
      EXPECT_EQ(pair.ForegroundCode(), fg) << fg << "," << bg;
      EXPECT_EQ(pair.BackgroundCode(), bg) << fg << "," << bg;
      EXPECT_EQ(pair.blink, fg >= 16) << fg << "," << bg;
    }
}

}  // namespace
}  // namespace kelto::test
