#pragma once
// A vertical list of numbered items with a moving highlight, as the database
// menu uses it.

#include <string>
#include <vector>

#include "console/color.hpp"

namespace kelto::keltoadr {

// Draws items (numbered from 1) in colors with the highlight in their inverse,
// reads keys until one is chosen and returns its number (MenuChoice). Up,
// Down, H and P move the highlight; a digit chooses at once; Enter chooses
// the highlighted item; an extended key with scan code 49 to 48 + the item
// count moves the highlight there; every other key rings the bell, written
// with PrintLine. Up to 16 keys typed ahead are discarded first. The screen
// is cleared in the normal colours when it returns.
int PickMenuItem(console::ColorPair colors, const std::vector<std::string>& items);
// The same in numbers, fg and bg 0-15; the border has no effect.
int PickMenuItem(int fg, int bg, int border, const std::vector<std::string>& items);

}  // namespace kelto::keltoadr
