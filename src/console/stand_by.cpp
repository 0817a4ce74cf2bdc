#include "console/stand_by.hpp"

#include "console/shared_look.hpp"

namespace kelto::console {

void ShowStandBy(Place at, ColorPair lineColors, std::string_view line, LineEnd end) {
  SetColor(kScreen);
  ClearScreen();
  PrintAt(at, lineColors, line);
  PrintAt(at, kStandBy, "PLEASE STAND-BY", end);
}

}  // namespace kelto::console
