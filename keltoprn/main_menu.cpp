// The label program's main menu: a title box and a framed list of eight
// choices on blue, each with its key inside "< >".

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/label_program.hpp"

namespace kelto::label {
namespace {

struct Choice {
  const char* text;
  const char* key;
};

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

void DrawTitleBox() {
  const std::string h(18, "─"_glyph);
  SetColor(15, 4);
  Locate(1, 30);
  PrintText("╓"_glyph + h + "╖"_glyph);
  Locate(2, 30);
  PrintText("║"_glyph + std::string(18, ' ') + "║"_glyph);
  Locate(3, 30);
  PrintText("╙"_glyph + h + "╜"_glyph);
  SetColor(0, 1);
  for (int row : {2, 3}) {
    Locate(row, 50);
    PrintText("█"_cp437);
  }
  PrintAt(4, 31, 0, 1, std::string(20, "▀"_glyph), LineEnd::NewLine);
  PrintAt(2, 32, 15, 4, "K E L T O   5.07", LineEnd::NewLine);
}

void DrawMenuBox() {
  const std::string d19(19, "═"_glyph);
  PrintAt(5, 17, 1, 11, "╔"_glyph + d19 + std::string("╡    ╞"_cp437) + d19 + "╗"_glyph, LineEnd::NewLine);
  for (int row = 6; row <= 21; ++row) {
    PrintAt(row, 17, 1, 11, row < 21 ? "║"_glyph + std::string(44, ' ') + "║"_glyph : "╚"_glyph + std::string(44, "═"_glyph) + "╝"_glyph, LineEnd::NewLine);
    PrintAt(row, 63, 0, 1, "█"_cp437, LineEnd::NewLine);
  }
  PrintAt(22, 18, 0, 1, std::string(46, "▀"_glyph), LineEnd::NewLine);
  PrintAt(5, 38, 15, 11, "MENU", LineEnd::NewLine);
}

void DrawChoices() {
  int row = 6;
  for (const Choice& c : kChoices) {
    PrintAt(row, 20, 0, 11, c.text, LineEnd::NewLine);
    row += 2;
  }
  row = 6;
  for (const Choice& c : kChoices) {
    PrintAt(row, 21, 15, 11, c.key, LineEnd::NewLine);
    row += 2;
  }
  SetColor(14, 4);
  Locate(21, 27);
  PrintText("PRESS THE APPROPRIATE KEY");
}

}  // namespace

MenuAction MenuActionFor(const Key& key) {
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

MenuAction MainMenu() {
  SetColor(15, 1);
  ClearScreen();
  DrawTitleBox();
  DrawMenuBox();
  DrawChoices();
  return MenuActionFor(AwaitKey());
}

}  // namespace kelto::label
