#pragma once
// The notice either program shows while it starts the other: the blue
// screen, a line in the program's own colours, and "PLEASE STAND-BY" written
// over the start of that line.

#include <string_view>

#include "console/color.hpp"
#include "console/console.hpp"
#include "console/place.hpp"

namespace kelto::console {

// end: where the cursor is left after "PLEASE STAND-BY".
void ShowStandBy(Place at, ColorPair lineColors, std::string_view line, LineEnd end);

}  // namespace kelto::console
