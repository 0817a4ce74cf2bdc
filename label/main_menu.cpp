// The label program's main menu: a title box and a framed list of eight
// choices on blue, each with its key inside "< >".

#include <string>

#include "console/console.hpp"
#include "label/label_program.hpp"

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

// Leaves its colour set afterwards, so code that then calls PrintText directly, as the prompt in
// DrawChoices does, must set its own colour first.
void Line(int row, int col, int fg, int bg, const std::string& text) {
  SetColor(fg, bg);
  Locate(row, col);
  PrintLine(text);
}

void DrawTitleBox() {
  const std::string h(18, '\xC4');
  SetColor(15, 4);
  Locate(1, 30);
  PrintText("\xD6" + h + "\xB7");
  Locate(2, 30);
  PrintText("\xBA" + std::string(18, ' ') + "\xBA");
  Locate(3, 30);
  PrintText("\xD3" + h + "\xBD");
  SetColor(0, 1);
  for (int row : {2, 3}) {
    Locate(row, 50);
    PrintText("\xDB");
  }
  // The strip below the box covers columns 31 to 50, meeting the side shadow at column 50.
  Line(4, 31, 0, 1, std::string(20, '\xDF'));
  Line(2, 32, 15, 4, "K E L T O   5.07");
}

void DrawMenuBox() {
  const std::string d19(19, '\xCD');
  Line(5, 17, 1, 11, "\xC9" + d19 + "\xB5    \xC6" + d19 + "\xBB");
  for (int row = 6; row <= 21; ++row) {
    // Rows 6 to 20 are open sides and row 21 is the bottom edge; both forms are 46 characters
    // wide, so the shadow in column 63 touches them all.
    Line(row, 17, 1, 11, row < 21 ? "\xBA" + std::string(44, ' ') + "\xBA" : "\xC8" + std::string(44, '\xCD') + "\xBC");
    Line(row, 63, 0, 1, "\xDB");
  }
  Line(22, 18, 0, 1, std::string(46, '\xDF'));
  Line(5, 38, 15, 11, "MENU");
}

// Texts first, then keys: the key at column 21 replaces the blank inside "< >", which starts at
// column 20. The prompt then covers part of the bottom edge on row 21.
void DrawChoices() {
  int row = 6;
  for (const Choice& c : kChoices) {
    Line(row, 20, 0, 11, c.text);
    row += 2;
  }
  row = 6;
  for (const Choice& c : kChoices) {
    Line(row, 21, 15, 11, c.key);
    row += 2;
  }
  SetColor(14, 4);
  Locate(21, 27);
  PrintText("PRESS THE APPROPRIATE KEY");
}

}  // namespace

// Only the letter is accepted in both cases. The digits must agree with the keys shown from
// kChoices, since nothing links the two.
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
