// The about box shown at start: a strip of continuous label stock on the
// right with the logo and the blurb, and a drawing of a computer and its
// printer on the left. It waits for no key, only for one Pause.

#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/label_program.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {
namespace {

// KELTO in block letters: K, E, L, T, O with one blank column between.
constexpr std::array<std::string_view, 4> kLogo = {
    // clang-format off
    "█ ▄▀ █▀▀ █   ▀██▀ ▄▀▀▄"_cp437,
    "██▀  █▄  █    ██  █  █"_cp437,
    "█▀▄  █   █    ██  █  █"_cp437,
    "█  █ █▄▄ █▄▄  ██  ▀▄▄▀"_cp437,
};

// The 24-character contents of the panel's framed rows, by panel row.
std::string PanelContent(int row) {
  switch (row) {
    case 3: case 4: case 5: case 6: return " " + std::string(kLogo[row - 3]) + " ";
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
  const std::string h(24, "─"_glyph);
  switch (row) {
    case 1: case 8: case 15: case 22: return "| *" + std::string(28, ' ') + "* |";
    case 2: case 9: case 16: case 23: return std::string("| * ┌"_cp437) + h + std::string("┐ * |"_cp437);
    case 7: case 14: case 21: return std::string("| * └"_cp437) + h + std::string("┘ * |"_cp437);
    default: return std::string("| * │"_cp437) + PanelContent(row) + std::string("│ * |"_cp437);
  }
  // clang-format on
}

struct Piece {
  console::Place place;
  console::ColorPair colors;
  std::string_view text;
};

// The monitor, computer, cable and printer, in drawing order.
constexpr Piece kDrawing[] = {
    {{8, 10}, kAboutDrawing, "╔════════╗"_cp437},
    {{9, 10}, kAboutDrawing, "║        ║"_cp437},
    {{10, 10}, kAboutDrawing, "╚══╦══╦══╝"_cp437},
    {{11, 5}, kAboutDrawing, "┌──────▀▀▀▀▀▀───────┐"_cp437},
    {{12, 5}, kAboutDrawing, "│ ░░░░ ║║║║║║ ───── │"_cp437},
    {{13, 5}, kAboutDrawing, "│ ░░░░ ║║║║║║ ═════ ├"_cp437},
    {{14, 5}, kAboutDrawing, "└───────────────────┘"_cp437},
    {{13, 26}, kAboutCable, "────┐"_cp437},
    {{14, 30}, kAboutCable, "│"_cp437},
    {{15, 30}, kAboutCable, "│"_cp437},
    {{17, 29}, kAboutCable, "/"_cp437},
    {{16, 30}, kAboutCable, "│"_cp437},
    {{16, 17}, kAboutDrawing, "┌───────┐"_cp437},
    {{17, 14}, kAboutDrawing, "┌──┴───────┴──┐"_cp437},
    {{18, 13}, kAboutDrawing, "▓┤   printer   ├▓"_cp437},
    {{19, 14}, kAboutDrawing, "└─────────────┘"_cp437},
    {{12, 18}, kAboutLamp, "▄"_cp437},  // the lamp
};

}  // namespace

void ShowAboutBox() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  for (int row = 1; row <= 25; ++row) console::PrintAt(console::Place{row, 35}, kLabelStock, PanelRow(row));
  for (int row = 3; row <= 6; ++row)
    console::PrintAt(console::Place{row, 40}, kAboutLogo, " " + std::string(kLogo[row - 3]));
  console::PrintAt(console::Place{25, 52}, kAboutCaption, "dkr software");
  console::PrintAt(console::Place{8, 46}, kAboutCaption, "version 5.07");
  for (const Piece& p : kDrawing) console::PrintAt(p.place, p.colors, p.text);
  console::Pause();
}

}  // namespace kelto::keltoprn
