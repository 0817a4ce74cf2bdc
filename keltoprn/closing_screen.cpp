// The closing screen: the maker's name in large outline letters in a box,
// shown for one Pause; then the screen is left blank in 7 on 0.

#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/label_program.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {
namespace {

// Rows 6 to 20 inside the box, columns 14 to 67: "dkr" in outline letters
// within columns 16 to 55, and the word beside the top of the letters on
// row 9 at columns 44 to 65.
constexpr std::array<std::string_view, 15> kContent = {
    "          ▄▄▄▄  ▄▄▄▄                                  "_cp437,
    "          ▌  ▐  ▌  ▐                                  "_cp437,
    "          ▌  ▐  ▌  ▐                                  "_cp437,
    "          ▌  ▐  ▌  ▐          S  O  F  T  W  A  R  E  "_cp437,
    "          ▌  ▐  ▌  ▐                                  "_cp437,
    "          ▌  ▐  ▌  ▐                                  "_cp437,
    "          ▌  ▐  ▌  ▐                                  "_cp437,
    "    ▄▄▄▄▄▄▌  ▐  ▌  ▐  ▄▄▄▄    ▄▄▄▄ ▄▄▄▄▄              "_cp437,
    "   ▐         ▐  ▌  ▐ ▄▀  ▄▀   ▌  ▐▀     ▐             "_cp437,
    "   ▐  ▄▀▀▄   ▐  ▌  ▐▄▀ ▄▀     ▌    ▄▀▀▀▀              "_cp437,
    "   ▐  ▌  ▐   ▐  ▌     ▐       ▌  ▐▀                   "_cp437,
    "   ▐  ▌  ▐   ▐  ▌  ▐▀▄ ▀▄     ▌  ▐                    "_cp437,
    "   ▐  ▀▄▄▀   ▐  ▌  ▐ ▀▄  ▀▄   ▌  ▐                    "_cp437,
    "   ▐         ▐  ▌  ▐  ▀▄  ▀▄  ▌  ▐                    "_cp437,
    "    ▀▀▀▀▀▀▀▀▀   ▀▀▀▀   ▀▀▀▀▀  ▀▀▀▀                    "_cp437,
};

}  // namespace

void ShowClosingScreen() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  const std::string h(54, "─"_glyph);
  console::Locate(console::Place{5, 13});
  console::PrintLine("┌"_glyph + h + "┐"_glyph);
  for (int row = 6; row <= 20; ++row) {
    console::Locate(console::Place{row, 13});
    console::PrintLine("│"_glyph + std::string(kContent[row - 6]) + "│"_glyph);
  }
  console::Locate(console::Place{21, 13});
  console::PrintLine("└"_glyph + h + "┘"_glyph);
  console::Pause();
  console::SetColor(console::kNormalColors);
  console::ClearScreen();
}

}  // namespace kelto::keltoprn
