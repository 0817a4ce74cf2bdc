// The label program's spine run through the scripted backend: the about
// box, the main menu and its keys, the shell and switch screens, the
// other-labels question and the closing screen, cell by cell.

#include "keltoprn/label_program.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "text/cp437.hpp"
#include "system/failure.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoprn {
namespace {

using test::RowBytes;
using test::RowColors;
using test::RowGlyphs;

// Keeps the screen as it stood at each Pause, shell start and program
// switch, where the program shows a screen it then leaves. Bound to the
// console as keltoprn while it lives.
class SnapshotBackend : public console::ScriptedBackend {
 public:
  // The screens are held by value, so drawing that follows a snapshot leaves it as it was taken.
  std::vector<console::Screen> atPause, atShell, atExec;

  // The index into atPause is the order of the pauses: a run ended with key 7 has the about box at
  // 0 and the closing screen at 1.
  void Pause() override {
    ScriptedBackend::Pause();
    atPause.push_back(console::ConsoleScreen());
  }
  void RunShell(const std::string& program) override {
    // Copied before the base call, so the notice is kept as the shell would find it, even when
    // that call throws.
    atShell.push_back(console::ConsoleScreen());
    ScriptedBackend::RunShell(program);
  }
  [[noreturn]] void ExecProgram(const std::string& path) override {
    // The base call does not return, so the copy has to come first. The missing-database test
    // relies on this: it finds one entry here although no program was started.
    atExec.push_back(console::ConsoleScreen());
    ScriptedBackend::ExecProgram(path);
  }

 private:
  // The base class is built before this member, so Parts() has something to hand over, and the
  // binding is released before the base goes. Declaring a SnapshotBackend is therefore enough to
  // put the program on it.
  console::ConsoleBinding binding_{Parts(), kProgramName};
};

// How a run of the program ended.
struct Outcome {
  // A fourth value, "returned", stands for RunLabelProgram coming back normally. No test expects
  // it, so such a run fails every check of how.
  std::string how;  // "ended", "replaced", "waiting" (for a key after the script)
  // Stays -1 unless the run "ended"; path is likewise filled just for "replaced".
  int status = -1;
  std::string path;
};

// The program run on backend, which its own binding has bound.
Outcome RunProgramOn(SnapshotBackend& /*backend*/) {
  // The program leaves through exceptions, and each kind is turned into an Outcome. The console
  // stays as it stood at the throw, so a test can go on to examine the last screen.
  try {
    RunLabelProgram();
    return {"returned", -1, ""};
  } catch (const console::ProgramEnded& e) {
    return {"ended", e.status, ""};
  } catch (const console::ProgramReplaced& r) {
    return {"replaced", -1, r.path};
  } catch (const console::ScriptExhausted&) {
    return {"waiting", -1, ""};
  }
}

// Codes are CP437 bytes given as ints. The cast to char keeps the byte for codes above 127, so
// Rep(196, 24) is 24 cells of one line-drawing character.
std::string Rep(int code, int n) { return std::string(static_cast<std::size_t>(n), static_cast<char>(code)); }
std::string Ch(int code) { return Rep(code, 1); }
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A screen cell by cell: every cell's byte and colours. Cells holding kFree
// are the logos' letter shapes, whose exact blocks are a matter of drawing,
// not of layout: there any byte of the allowed set passes.
constexpr char kFree = '\x01';

// Screens are painted in layers: the constructor lays the ground, each Put covers what was there,
// and Check compares the result with a real screen. Rows and columns count from 1, as on the
// console, so the order of the Put calls matters wherever they overlap.
class Expected {
 public:
  Expected(int fg, int bg) {
    for (auto& row : cells_) row.fill({' ', Colours(fg, bg)});
  }
  void Put(int row, int col, int fg, int bg, const std::string& text) {
    // One byte fills one cell, so text has to be CP437 and not UTF-8. There is no wrapping: the
    // text must end by the last column, as 12 characters from column 52 end at 63.
    for (std::size_t i = 0; i < text.size(); ++i) cells_[row - 1][col - 1 + i] = {text[i], Colours(fg, bg)};
  }
  void Recolour(int row, int col, int n, int fg, int bg) {
    // The bytes stay as they are, so cells already put as kFree remain free and just their
    // expected colours change.
    for (int i = 0; i < n; ++i) cells_[row - 1][col - 1 + i].colours = Colours(fg, bg);
  }
  // Compares rows first..last of the screen, allowing the given bytes in
  // the free cells.
  void Check(const console::Screen& got, const std::set<int>& freeBytes = {}, int first = 1,
             int last = console::Screen::kRows) const {
    for (int r = first; r <= last; ++r) {
      std::string bytes, glyphs, colours;
      std::vector<std::string> runs;
      for (int c = 1; c <= console::Screen::kCols; ++c) {
        const ExpectedCell& e = cells_[r - 1][c - 1];
        // Made unsigned so that block characters match the codes in freeBytes: byte 219 held in a
        // signed char would be looked up as -37.
        auto have = static_cast<unsigned char>(got.At(r, c).ch);
        char want = e.ch;
        // A free cell adopts the shown byte when the set allows it, so the row comparison below
        // cannot differ there. Any other byte puts '?' in the expected text to mark the place.
        if (want == kFree) want = freeBytes.count(have) ? static_cast<char>(have) : '?';
        bytes.push_back(want);
        glyphs += want == '?' ? std::string("?") : std::string(text::Cp437ToUtf8(static_cast<std::uint8_t>(want)));
        runs.push_back(e.colours);
      }
      // EXPECT and not ASSERT, so one run reports every differing row. The glyph strings serve the
      // message alone, since raw CP437 bytes are hard to read in a terminal.
      EXPECT_EQ(RowBytes(got, r), bytes) << "row " << r << "\n  shown:    " << RowGlyphs(got, r)
                                         << "\n  expected: " << glyphs;
      EXPECT_EQ(RowColors(got, r, 1, console::Screen::kCols), Runs(runs)) << "row " << r;
    }
  }

 private:
  struct ExpectedCell {
    char ch;
    // Holds the "fg,bg" text made by Colours, with the background already reduced: a Put on
    // background 15 is stored as 7 and one on 11 as 3.
    std::string colours;
  };
  // As shown: a blinking foreground as 16-31, the background modulo 8.
  static std::string Colours(int fg, int bg) { return std::to_string(fg) + "," + std::to_string(bg % 8); }
  // The notation of RowColors: one "fg,bg" or runs "15,1x3 0,7x2".
  static std::string Runs(const std::vector<std::string>& cells) {
    // Neighbouring equal entries are gathered into runs: three "15,1" followed by two "0,7" give
    // "15,1x3 0,7x2". This must follow RowColors exactly, because the two strings are compared as
    // text.
    std::string out;
    std::size_t i = 0;
    while (i < cells.size()) {
      std::size_t j = i;
      while (j < cells.size() && cells[j] == cells[i]) ++j;
      // True just when the first run reaches the end, so a row in a single colour gives "15,1"
      // without a count.
      if (i == 0 && j == cells.size()) return cells[i];
      if (!out.empty()) out += ' ';
      out += cells[i] + "x" + std::to_string(j - i);
      i = j;
    }
    return out;
  }
  // Indexed from 0, while the methods take rows and columns from 1; hence the - 1 at each access.
  std::array<std::array<ExpectedCell, console::Screen::kCols>, console::Screen::kRows> cells_;
};

// ----- the screens, cell by cell -----

std::string PanelRow(int row) {
  // Each row comes out 34 cells wide, 24 of content plus 5 of frame on either side, so the panel
  // put at column 35 ends at column 68. Content of any other width would shift the right edge.
  const std::string h = Rep(196, 24);
  switch (row) {
    // clang-format off
    case 1: case 8: case 15: case 22: return "| *" + Blanks(28) + "* |";
    case 2: case 9: case 16: case 23: return "| * " + Ch(218) + h + Ch(191) + " * |";
    case 7: case 14: case 21: return "| * " + Ch(192) + h + Ch(217) + " * |";
    // clang-format on
    default: break;
  }
  std::string content;
  switch (row) {
    case 3:
    case 4:
    case 5:
    // With the panel at column 35 the content starts at column 40, so the 22 free cells are
    // columns 41 to 62, the range the about box test searches for letters.
    case 6: content = " " + Rep(kFree, 22) + " "; break;
    case 10: content = " Simple label generator "; break;
    case 11: content = " that accomplishes what "; break;
    case 12: content = " most  users  need in a "; break;
    case 13: content = " label  making  program "; break;
    case 17: content = "without the complexities"; break;
    case 18: content = "associated  with most of"; break;
    case 19: content = "the programs on the open"; break;
    case 20: content = "market." + Blanks(17); break;
    case 24: content = "ENJOY!" + Blanks(18); break;
    // Reached by row 25, the second inner row of the fourth label, which the bottom of the screen
    // cuts off.
    default: content = Blanks(24); break;
  }
  return "| * " + Ch(179) + content + Ch(179) + " * |";
}

// The panel goes down first because the logo's colours, the version and the line on row 25 are
// laid over it. The rest is the printer drawing on the left.
Expected AboutBox() {
  Expected e(15, 1);
  for (int row = 1; row <= 25; ++row) e.Put(row, 35, 0, 15, PanelRow(row));
  for (int row = 3; row <= 6; ++row) e.Recolour(row, 40, 23, 12, 15);
  e.Put(25, 52, 15, 7, "dkr software");
  e.Put(8, 46, 15, 7, "version 5.07");
  e.Put(8, 10, 0, 7, Ch(201) + Rep(205, 8) + Ch(187));
  e.Put(9, 10, 0, 7, Ch(186) + Blanks(8) + Ch(186));
  e.Put(10, 10, 0, 7, Ch(200) + Rep(205, 2) + Ch(203) + Rep(205, 2) + Ch(203) + Rep(205, 2) + Ch(188));
  e.Put(11, 5, 0, 7, Ch(218) + Rep(196, 6) + Rep(223, 6) + Rep(196, 7) + Ch(191));
  e.Put(12, 5, 0, 7, Ch(179) + " " + Rep(176, 4) + " " + Rep(186, 6) + " " + Rep(196, 5) + " " + Ch(179));
  // The last character, at column 25, is the joint where the cable leaves: the next Puts carry it
  // from column 26 to 30, down that column, and back to column 29 on row 17.
  e.Put(13, 5, 0, 7, Ch(179) + " " + Rep(176, 4) + " " + Rep(186, 6) + " " + Rep(205, 5) + " " + Ch(195));
  e.Put(14, 5, 0, 7, Ch(192) + Rep(196, 19) + Ch(217));
  e.Put(13, 26, 0, 1, Rep(196, 4) + Ch(191));
  e.Put(14, 30, 0, 1, Ch(179));
  e.Put(15, 30, 0, 1, Ch(179));
  e.Put(17, 29, 0, 1, "/");
  e.Put(16, 30, 0, 1, Ch(179));
  e.Put(16, 17, 0, 7, Ch(218) + Rep(196, 7) + Ch(191));
  // The two 193 joints fall on columns 17 and 25, right under the sides of the 9-cell piece put at
  // column 17 on row 16.
  e.Put(17, 14, 0, 7, Ch(218) + Rep(196, 2) + Ch(193) + Rep(196, 7) + Ch(193) + Rep(196, 2) + Ch(191));
  e.Put(18, 13, 0, 7, Ch(178) + Ch(180) + "   printer   " + Ch(195) + Ch(178));
  e.Put(19, 14, 0, 7, Ch(192) + Rep(196, 13) + Ch(217));
  // Foreground 28 is 12 with blinking, 16 added. The cell is the blank at column 18 inside row
  // 12's text, so this Put has to follow that one.
  e.Put(12, 18, 28, 7, Ch(220));
  return e;
}

// The text goes at column 20 and the key at column 21, into the blank between the angle brackets.
struct MenuChoice {
  int row;
  const char* text;
  const char* key;
};
const MenuChoice kChoices[] = {
    {6, "< >  Printer Test", "P"},
    {8, "< >  Standard Characters", "1"},
    {10, "< >  Double High, Double Wide Characters", "2"},
    {12, "< >  Compressed Characters", "3"},
    {14, "< >  Envelope Address Label", "4"},
    {16, "< >  Shell To DOS", "5"},
    {18, "< >  Use Database", "6"},
    {20, "< >  Quit", "7"},
};

Expected MainMenuScreen() {
  Expected e(15, 1);
  e.Put(1, 30, 15, 4, Ch(214) + Rep(196, 18) + Ch(183));
  e.Put(2, 30, 15, 4, Ch(186) + Blanks(18) + Ch(186));
  e.Put(3, 30, 15, 4, Ch(211) + Rep(196, 18) + Ch(189));
  e.Put(2, 50, 0, 1, Ch(219));
  e.Put(3, 50, 0, 1, Ch(219));
  e.Put(4, 31, 0, 1, Rep(223, 20));
  e.Put(2, 32, 15, 4, "K E L T O   5.07");
  // The four blanks are columns 38 to 41, and "MENU" is put into them further down. The whole row
  // spans columns 17 to 62, leaving column 63 for the shadow.
  e.Put(5, 17, 1, 11, Ch(201) + Rep(205, 19) + Ch(181) + Blanks(4) + Ch(198) + Rep(205, 19) + Ch(187));
  for (int row = 6; row <= 20; ++row) {
    e.Put(row, 17, 1, 11, Ch(186) + Blanks(44) + Ch(186));
    e.Put(row, 63, 0, 1, Ch(219));
  }
  e.Put(21, 17, 1, 11, Ch(200) + Rep(205, 44) + Ch(188));
  e.Put(21, 63, 0, 1, Ch(219));
  e.Put(22, 18, 0, 1, Rep(223, 46));
  e.Put(5, 38, 15, 11, "MENU");
  for (const MenuChoice& c : kChoices) e.Put(c.row, 20, 0, 11, c.text);
  // A second pass after the texts, since putting a text would cover its key with the blank of "<
  // >".
  for (const MenuChoice& c : kChoices) e.Put(c.row, 21, 15, 11, c.key);
  e.Put(21, 27, 14, 4, "PRESS THE APPROPRIATE KEY");
  return e;
}

Expected ClosingScreen() {
  Expected e(15, 1);
  e.Put(5, 13, 15, 1, Ch(218) + Rep(196, 54) + Ch(191));
  for (int row = 6; row <= 20; ++row) {
    // The letters stand in columns 16 to 55; on row 9 they end before the
    // word that stands beside their top.
    std::string content = Blanks(2) + Rep(kFree, row == 9 ? 28 : 40) + Blanks(row == 9 ? 0 : 12);
    // The inside is 54 cells on every row: 2 + 40 + 12 normally, and 2 + 28 + 24 here. The word
    // thus starts at column 44, right after the last free cell at 43.
    if (row == 9) content += "S  O  F  T  W  A  R  E  ";
    e.Put(row, 13, 15, 1, Ch(179) + content + Ch(179));
  }
  e.Put(21, 13, 15, 1, Ch(192) + Rep(196, 54) + Ch(217));
  return e;
}

Expected SwitchScreen() {
  Expected e(15, 1);
  e.Put(13, 20, 0, 7, Blanks(16) + ".....I'm accessing the KeltoBase");
  // Covers columns 20 to 34 of the 16 blanks put before it, so column 35 stays blank in the first
  // colours and the dots begin at 36.
  e.Put(13, 20, 4, 7, "PLEASE STAND-BY");
  return e;
}

// Blanks are allowed because letters have gaps. Check alone would therefore accept an empty logo,
// so the tests also look for rows that hold something.
const std::set<int> kLogoBytes = {' ', 219, 220, 223};
const std::set<int> kMakerBytes = {' ', 220, 221, 222, 223};

// Columns from..to of rows first..last that hold anything but blanks.
std::vector<bool> UsedColumns(const console::Screen& s, int first, int last, int from, int to) {
  // Entry 0 stands for column from, not for column 1.
  std::vector<bool> used;
  for (int c = from; c <= to; ++c) {
    bool any = false;
    for (int r = first; r <= last; ++r) any = any || s.At(r, c).ch != ' ';
    used.push_back(any);
  }
  return used;
}

TEST(LabelProgram, StartsWithTheAboutBoxForOnePauseThenTheMenu) {
  SnapshotBackend backend;
  // One key for the whole run. Had the about box read it, the menu would find the script empty and
  // the outcome would be "waiting".
  backend.Type("7");
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "ended") << "the about box took no key: 7 reached the menu";
  ASSERT_GE(backend.atPause.size(), 1u);
  const console::Screen& about = backend.atPause[0];
  AboutBox().Check(about, kLogoBytes);
  EXPECT_FALSE(about.CursorVisible());
  EXPECT_TRUE(about.At(12, 18).blink);

  // The logo: KELTO, five letters with blank columns between them, four
  // rows high, filling columns 41 to 62.
  std::vector<bool> used = UsedColumns(about, 3, 6, 41, 62);
  // Counts the places where a used column follows a blank one or opens the range, so each letter
  // counts once as long as no blank column splits it.
  int letters = 0;
  for (std::size_t i = 0; i < used.size(); ++i)
    if (used[i] && (i == 0 || !used[i - 1])) ++letters;
  EXPECT_EQ(letters, 5);
  EXPECT_TRUE(used.front());
  EXPECT_TRUE(used.back());
  for (int row = 3; row <= 6; ++row) EXPECT_NE(RowBytes(about, row, 41, 62), Blanks(22)) << "logo row " << row;
}

TEST(LabelProgram, MainMenuAtItsCellsAndColoursWaitingWithoutACursor) {
  SnapshotBackend backend;
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "waiting");
  EXPECT_EQ(backend.Pauses(), 1) << "one Pause, for the about box";
  // Checked on the console's own screen and on the one the backend was last shown, so a menu drawn
  // but not shown would be noticed.
  MainMenuScreen().Check(console::ConsoleScreen());
  MainMenuScreen().Check(backend.Shown());
  EXPECT_FALSE(backend.Shown().CursorVisible());
}

TEST(LabelProgram, EveryOtherKeyRedrawsTheWholeMenu) {
  // A run without keys gives the number of shows up to the waiting menu. Comparing with that count
  // spares the loop from knowing how many shows the about box takes.
  SnapshotBackend quiet;
  RunProgramOn(quiet);
  const int menuShows = quiet.Shows();
  // The scan codes of Down (80 'P'), <Ext:112> ('p'), <Ext:55> ('7') and
  // F1-F12 must not be taken for characters.
  const char* keys[] = {"x",         "q",        "Y",        "0",        "8",        " ",    "<Enter>", "<Esc>",
                        "<Bs>",      "<Tab>",    "<Up>",     "<Down>",   "<Left>",   "<F1>", "<F12>",   "<Del>",
                        "<Ext:112>", "<Ext:55>", "<Ext:54>", "<Ext:53>", "<Ext:49>", "<0>",  "<130>"};
  for (const char* key : keys) {
    SCOPED_TRACE(std::string("key ") + key);
    SnapshotBackend backend;
    backend.Type(key);
    Outcome out = RunProgramOn(backend);
    EXPECT_EQ(out.how, "waiting");
    EXPECT_EQ(backend.KeysLeft(), 0u);
    EXPECT_EQ(backend.Shows(), menuShows + 1) << "the menu was drawn once more";
    // Still the about box's single pause: the key led back to the menu, not to the start of the
    // program, and set off no job.
    EXPECT_EQ(backend.Pauses(), 1);
    EXPECT_TRUE(backend.ShellRuns().empty());
    EXPECT_EQ(backend.Printouts(), 0);
    MainMenuScreen().Check(console::ConsoleScreen());
  }
}

TEST(LabelProgram, MenuKeysAndTheirActions) {
  const std::pair<const char*, MenuAction> cases[] = {
      {"P", MenuAction::PrinterTest},   {"p", MenuAction::PrinterTest},  {"1", MenuAction::Standard},
      {"2", MenuAction::DoubleSize},    {"3", MenuAction::Compressed},   {"4", MenuAction::Envelope},
      {"5", MenuAction::Shell},         {"6", MenuAction::Database},     {"7", MenuAction::Quit},
      {"8", MenuAction::Redraw},        {"Q", MenuAction::Redraw},       {"<Down>", MenuAction::Redraw},
      {"<Ext:55>", MenuAction::Redraw}, {"<Enter>", MenuAction::Redraw}, {"<Esc>", MenuAction::Redraw},
  };
  for (const auto& [notation, action] : cases) {
    SCOPED_TRACE(std::string("key ") + notation);
    // The mapping is tested directly, without a screen. at(0) takes the single key each notation
    // stands for and throws if there is none.
    EXPECT_EQ(MenuActionFor(console::Keys(notation).at(0)), action);
  }
}

TEST(LabelProgram, KeyFiveRunsTheShellUnderItsNoticeAndComesBackToTheMenu) {
  SnapshotBackend backend;
  backend.Type("5");
  Outcome out = RunProgramOn(backend);
  // The script is empty after "5", so "waiting" means the program asked for another key once the
  // shell was done.
  EXPECT_EQ(out.how, "waiting");
  ASSERT_EQ(backend.ShellRuns().size(), 1u);
  ASSERT_EQ(backend.atShell.size(), 1u);
  Expected shell(15, 0);
  shell.Put(1, 31, 15, 0, "Type EXIT to return");
  shell.Check(backend.atShell[0]);
  // The cursor is left under the notice, so what the shell writes starts on row 2 and does not
  // cover it.
  EXPECT_EQ(backend.atShell[0].CursorRow(), 2);
  EXPECT_EQ(backend.atShell[0].CursorColumn(), 1);
  MainMenuScreen().Check(console::ConsoleScreen());
}

TEST(LabelProgram, AShellThatCannotStartEndsTheProgramWithTheReport) {
  SnapshotBackend backend;
  backend.FailShell("Illegal function call");
  // The "x" is for the error report, which waits for a key before the program ends; the KeysLeft
  // check shows that it was read.
  backend.Type("5x");
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "ended");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(RowBytes(console::ConsoleScreen(), 1, 31, 49), "Type EXIT to return");
  EXPECT_EQ(RowBytes(console::ConsoleScreen(), 3, 1, 46), "Illegal function call in keltoprn (StartShell)");
  EXPECT_EQ(RowBytes(console::ConsoleScreen(), 5, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST(LabelProgram, KeySixWithoutTheDatabaseLeavesTheSwitchScreenAndEndsWithFileNotFound) {
  SnapshotBackend backend;
  backend.Type("6x");
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "ended");
  EXPECT_EQ(out.status, 1);
  ASSERT_EQ(backend.atExec.size(), 1u);
  SwitchScreen().Check(backend.atExec[0]);
  const console::Screen& end = console::ConsoleScreen();
  // Stops at row 14, because the report is written from row 15 on, below the switch screen that
  // stays up.
  SwitchScreen().Check(end, {}, 1, 14);
  EXPECT_EQ(RowBytes(end, 15), "File not found in keltoprn (RunProgram)" + Blanks(41));
  EXPECT_EQ(RowBytes(end, 16), Blanks(80));
  EXPECT_EQ(RowBytes(end, 17, 1, 32), "Hit any key to return to system ");
  EXPECT_EQ(backend.KeysLeft(), 0u) << "the report waited for its key";
}

TEST(LabelProgram, KeySixHandsOverToTheDatabase) {
  SnapshotBackend backend;
  // Registers the program the menu hands over to. Without this call the same key ends in the File
  // not found report of the test before.
  backend.AddProgram("keltoadr");
  backend.Type("6");
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "replaced");
  EXPECT_EQ(out.path, "/scripted/keltoadr");
  ASSERT_EQ(backend.atExec.size(), 1u);
  SwitchScreen().Check(backend.atExec[0]);
}

TEST(LabelProgram, KeySevenShowsTheClosingScreenForOnePauseAndEndsOnABlankScreen) {
  SnapshotBackend backend;
  backend.Type("7");
  Outcome out = RunProgramOn(backend);
  EXPECT_EQ(out.how, "ended");
  EXPECT_EQ(out.status, 0);
  ASSERT_EQ(backend.atPause.size(), 2u) << "the about box's Pause and the closing screen's";
  const console::Screen& closing = backend.atPause[1];
  // The box is fixed cell by cell, but the letters may use any byte of kMakerBytes. The word and
  // the rows are therefore checked again below.
  ClosingScreen().Check(closing, kMakerBytes);
  EXPECT_EQ(RowBytes(closing, 9, 44, 65), "S  O  F  T  W  A  R  E");
  // The letters are fifteen rows high: every row of the box holds some.
  for (int row = 6; row <= 20; ++row)
    EXPECT_NE(RowBytes(closing, row, 16, row == 9 ? 43 : 55), Blanks(row == 9 ? 28 : 40)) << "row " << row;

  // Both the console's screen and the shown one must be blank in 7 on 0, so the clearing has to
  // reach the display before the program ends.
  const console::Screen* left[] = {&console::ConsoleScreen(), &backend.Shown()};
  for (const console::Screen* s : left) {
    for (int row = 1; row <= console::Screen::kRows; ++row) {
      EXPECT_EQ(RowBytes(*s, row), Blanks(80)) << "row " << row;
      EXPECT_EQ(RowColors(*s, row, 1, 80), "7,0") << "row " << row;
    }
  }
}

// The other-labels question alone: its screen and its answers.
class AskForOtherLabelsTest : public test::ConsoleTest {};

TEST_F(AskForOtherLabelsTest, OnlyYAndLowerCaseYLeadBackToTheMenu) {
  const std::pair<const char*, bool> answers[] = {
      // clang-format off
      {"Y", true},         {"y", true},       {"N", false},     {"n", false},     {"<Enter>", false},
      {"<Esc>", false},    {"<Up>", false},   {"<F1>", false},  {"x", false},     {" ", false},
      {"<Ext:89>", false},  // the scan code 89 is the byte of "Y"
      {"<Ext:121>", false},
      // clang-format on
  };
  for (const auto& [key, again] : answers) {
    SCOPED_TRACE(std::string("answer ") + key);
    // The same backend serves all the answers, so KeysLeft at 0 after each shows that one key is
    // read and that no Enter is awaited after "Y".
    backend.Type(key);
    EXPECT_EQ(AskForOtherLabels(), again);
    EXPECT_EQ(backend.KeysLeft(), 0u);
    Expected question(15, 1);
    question.Put(10, 20, 15, 1, "WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ");
    question.Check(screen());
    EXPECT_EQ(backend.Shown().CursorRow(), 10);
    // The question has 48 characters with its last blank, so from column 20 the cursor comes to
    // 68. The answer is not echoed: the screen check expects blanks from there on.
    EXPECT_EQ(backend.Shown().CursorColumn(), 68);
    EXPECT_FALSE(backend.Shown().CursorVisible());
  }
}

}  // namespace
}  // namespace kelto::keltoprn
