// The label program's main menu: a title box and a framed list of eight
// choices on blue, each with its key inside "< >".

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/label_program.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {
namespace {

struct Choice {
  const char* text;
  const char* key;
};

// Rows of the list from top to bottom. The keys here are only drawn: MenuActionFor compares
// against its own literals, so a changed key must be changed in both places.
constexpr Choice kChoices[] = {
    {"< >  Printer Test", "P"},
    {"< >  Standard Characters", "1"},
    {"< >  Double High, Double Wide Characters", "2"},
    {"< >  Compressed Characters", "3"},
    {"< >  Envelope Address Label", "4"},
    {"< >  Shell To DOS", "5"},
    {"< >  Use Database", "6"},
    {"< >  Quit", "7"},
};

// The box fills columns 30 to 49 (two corners and 18 between), so its shadow stands in column 50
// beside rows 2 and 3.
void DrawTitleBox() {
  const std::string h(18, "─"_glyph);
  console::SetColor(console::kTitleBar);
  console::Locate(console::Place{1, 30});
  console::PrintText("╓"_glyph + h + "╖"_glyph);
  console::Locate(console::Place{2, 30});
  console::PrintText("║"_glyph + std::string(18, ' ') + "║"_glyph);
  console::Locate(console::Place{3, 30});
  console::PrintText("╙"_glyph + h + "╜"_glyph);
  console::SetColor(console::kShadow);
  for (int row : {2, 3}) {
    console::Locate(console::Place{row, 50});
    console::PrintText("█"_cp437);
  }
  // The lower shadow starts one column right of the box and ends under the side shadow: 31 + 20 -
  // 1 = 50.
  console::PrintAt(console::Place{4, 31}, console::kShadow, std::string(20, "▀"_glyph), console::LineEnd::NewLine);
  console::PrintAt(console::Place{2, 32}, console::kTitleBar, "K E L T O   5.07", console::LineEnd::NewLine);
}

// The frame is 46 wide, columns 17 to 62. Its top leaves four blanks at columns 38 to 41 (17 + 1 +
// 19 + 1 = 38), which "MENU" fills once the frame is drawn.
void DrawMenuBox() {
  const std::string d19(19, "═"_glyph);
  console::PrintAt(console::Place{5, 17}, kMenuFrame, "╔"_glyph + d19 + std::string("╡    ╞"_cp437) + d19 + "╗"_glyph,
                   console::LineEnd::NewLine);
  for (int row = 6; row <= 21; ++row) {
    console::PrintAt(
        console::Place{row, 17}, kMenuFrame,
        row < 21 ? "║"_glyph + std::string(44, ' ') + "║"_glyph : "╚"_glyph + std::string(44, "═"_glyph) + "╝"_glyph,
        console::LineEnd::NewLine);
    console::PrintAt(console::Place{row, 63}, console::kShadow, "█"_cp437, console::LineEnd::NewLine);
  }
  console::PrintAt(console::Place{22, 18}, console::kShadow, std::string(46, "▀"_glyph), console::LineEnd::NewLine);
  console::PrintAt(console::Place{5, 38}, kMenuTitle, "MENU", console::LineEnd::NewLine);
}

// Needs the menu box on the screen already, as it writes inside it and over its bottom edge. Eight
// choices two rows apart take rows 6 to 20, so a ninth would land on the bottom edge at row 21.
void DrawChoices() {
  int row = 6;
  for (const Choice& c : kChoices) {
    console::PrintAt(console::Place{row, 20}, kMenuItem, c.text, console::LineEnd::NewLine);
    row += 2;
  }
  row = 6;
  // The keys go in a second pass because they have their own colour. Each text starts at column
  // 20, so column 21 is the blank between "<" and ">"; drawing the texts later would wipe the keys
  // out.
  for (const Choice& c : kChoices) {
    console::PrintAt(console::Place{row, 21}, kMenuKey, c.key, console::LineEnd::NewLine);
    row += 2;
  }
  console::SetColor(kMenuPrompt);
  console::Locate(console::Place{21, 27});
  console::PrintText("PRESS THE APPROPRIATE KEY");
}

}  // namespace

MenuAction MenuActionFor(const console::Key& key) {
  if (key == "P" || key == "p") return MenuAction::PrinterTest;
  if (key == "1") return MenuAction::Standard;
  if (key == "2") return MenuAction::DoubleSize;
  if (key == "3") return MenuAction::Compressed;
  if (key == "4") return MenuAction::Envelope;
  if (key == "5") return MenuAction::Shell;
  if (key == "6") return MenuAction::Database;
  if (key == "7") return MenuAction::Quit;
  return MenuAction::Redraw;
}

// Reads one key and does not loop: a key without a choice returns Redraw, and what follows is up
// to the caller.
MenuAction MainMenu() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawTitleBox();
  DrawMenuBox();
  DrawChoices();
  return MenuActionFor(console::AwaitKey());
}

}  // namespace kelto::keltoprn
