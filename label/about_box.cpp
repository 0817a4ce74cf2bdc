// The about box shown at start: a strip of continuous label stock on the
// right with the logo and the blurb, and a drawing of a computer and its
// printer on the left. It waits for no key, only for one Pause.

#include <array>
#include <string>

#include "console/console.hpp"
#include "text/cp437.hpp"
#include "label/label_program.hpp"

namespace kelto::label {
namespace {

// KELTO in block letters: K, E, L, T, O with one blank column between.
constexpr std::array<const char*, 4> kLogo = {
    "█ ▄▀ █▀▀ █   ▀██▀ ▄▀▀▄",
    "██▀  █▄  █    ██  █  █",
    "█▀▄  █   █    ██  █  █",
    "█  █ █▄▄ █▄▄  ██  ▀▄▄▀",
};

// The 24-character contents of the panel's framed rows, by panel row.
std::string PanelContent(int row) {
  switch (row) {
    case 3: case 4: case 5: case 6: return " " + Cp437FromUtf8(kLogo[row - 3]) + " ";
    case 10: return " Simple label generator ";
    case 11: return " that accomplishes what ";
    case 12: return " most  users  need in a ";
    case 13: return " label  making  program ";
    case 17: return "without the complexities";
    case 18: return "associated  with most of";
    case 19: return "the programs on the open";
    case 20: return "market." + std::string(17, ' ');
    case 24: return "ENJOY!" + std::string(18, ' ');
    default: return std::string(24, ' ');
  }
}

std::string PanelRow(int row) {
  const std::string h(24, '\xC4');
  switch (row) {
    case 1: case 8: case 15: case 22: return "| *" + std::string(28, ' ') + "* |";
    case 2: case 9: case 16: case 23: return "| * \xDA" + h + "\xBF * |";
    case 7: case 14: case 21: return "| * \xC0" + h + "\xD9 * |";
    default: return "| * \xB3" + PanelContent(row) + "\xB3 * |";
  }
}

struct Piece {
  int row, col, fg, bg;
  const char* text;  // UTF-8 with CP437 glyphs
};

// The monitor, computer, cable and printer, in drawing order.
constexpr Piece kDrawing[] = {
    {8, 10, 0, 7, "╔════════╗"},
    {9, 10, 0, 7, "║        ║"},
    {10, 10, 0, 7, "╚══╦══╦══╝"},
    {11, 5, 0, 7, "┌──────▀▀▀▀▀▀───────┐"},
    {12, 5, 0, 7, "│ ░░░░ ║║║║║║ ───── │"},
    {13, 5, 0, 7, "│ ░░░░ ║║║║║║ ═════ ├"},
    {14, 5, 0, 7, "└───────────────────┘"},
    {13, 26, 0, 1, "────┐"},
    {14, 30, 0, 1, "│"},
    {15, 30, 0, 1, "│"},
    {17, 29, 0, 1, "/"},
    {16, 30, 0, 1, "│"},
    {16, 17, 0, 7, "┌───────┐"},
    {17, 14, 0, 7, "┌──┴───────┴──┐"},
    {18, 13, 0, 7, "▓┤   printer   ├▓"},
    {19, 14, 0, 7, "└─────────────┘"},
    {12, 18, 28, 7, "▄"},  // the lamp, blinking light red
};

void Put(int row, int col, int fg, int bg, const std::string& text) {
  SetColor(fg, bg);
  Locate(row, col);
  PrintText(text);
}

}  // namespace

void ShowAboutBox() {
  SetColor(15, 1, 1);
  ClearScreen();
  for (int row = 1; row <= 25; ++row) Put(row, 35, 0, 15, PanelRow(row));
  for (int row = 3; row <= 6; ++row) Put(row, 40, 12, 15, " " + Cp437FromUtf8(kLogo[row - 3]));
  Put(25, 52, 15, 7, "dkr software");
  Put(8, 46, 15, 7, "version 5.07");
  for (const Piece& p : kDrawing) Put(p.row, p.col, p.fg, p.bg, Cp437FromUtf8(p.text));
  Pause();
}

}  // namespace kelto::label
