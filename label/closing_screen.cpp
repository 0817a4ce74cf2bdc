// The closing screen: the maker's name in large outline letters in a box,
// shown for one Pause; then the screen is left blank in 7 on 0.

#include <array>
#include <string>

#include "console/console.hpp"
#include "text/cp437.hpp"
#include "label/label_program.hpp"

namespace kelto::label {
namespace {

// Rows 6 to 20 inside the box, columns 14 to 67: "dkr" in outline letters
// within columns 16 to 55, and the word beside the top of the letters on
// row 9 at columns 44 to 65.
constexpr std::array<const char*, 15> kContent = {
    "          ▄▄▄▄  ▄▄▄▄                                  ",
    "          ▌  ▐  ▌  ▐                                  ",
    "          ▌  ▐  ▌  ▐                                  ",
    "          ▌  ▐  ▌  ▐          S  O  F  T  W  A  R  E  ",
    "          ▌  ▐  ▌  ▐                                  ",
    "          ▌  ▐  ▌  ▐                                  ",
    "          ▌  ▐  ▌  ▐                                  ",
    "    ▄▄▄▄▄▄▌  ▐  ▌  ▐  ▄▄▄▄    ▄▄▄▄ ▄▄▄▄▄              ",
    "   ▐         ▐  ▌  ▐ ▄▀  ▄▀   ▌  ▐▀     ▐             ",
    "   ▐  ▄▀▀▄   ▐  ▌  ▐▄▀ ▄▀     ▌    ▄▀▀▀▀              ",
    "   ▐  ▌  ▐   ▐  ▌     ▐       ▌  ▐▀                   ",
    "   ▐  ▌  ▐   ▐  ▌  ▐▀▄ ▀▄     ▌  ▐                    ",
    "   ▐  ▀▄▄▀   ▐  ▌  ▐ ▀▄  ▀▄   ▌  ▐                    ",
    "   ▐         ▐  ▌  ▐  ▀▄  ▀▄  ▌  ▐                    ",
    "    ▀▀▀▀▀▀▀▀▀   ▀▀▀▀   ▀▀▀▀▀  ▀▀▀▀                    ",
};

}  // namespace

void ShowClosingScreen() {
  SetColor(15, 1);
  ClearScreen();
  const std::string h(54, '\xC4');
  Locate(5, 13);
  PrintLine("\xDA" + h + "\xBF");
  for (int row = 6; row <= 20; ++row) {
    Locate(row, 13);
    PrintLine("\xB3" + Cp437FromUtf8(kContent[row - 6]) + "\xB3");
  }
  Locate(21, 13);
  PrintLine("\xC0" + h + "\xD9");
  Pause();
  SetColor(7, 0, 0);
  ClearScreen();
}

}  // namespace kelto::label
