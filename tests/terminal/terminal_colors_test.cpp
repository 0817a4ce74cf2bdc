// The PC's colours as the terminal numbers them, and their pairs.

#include "terminal/terminal_colors.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kelto::test {
namespace {

TEST(TerminalColors, RedAndBlueSwapIntensityStays) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white,
  // and 8-15 their bright forms. Terminal: 1 red, 2 green, 4 blue.
  const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal::TerminalColor(pc), terminal[pc]) << "PC colour " << pc;
}

TEST(TerminalColors, EveryForegroundOnEveryBackgroundHasAPairOfItsOwnAfterTheDefault) {
  std::set<int> pairs;
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 8; ++bg) pairs.insert(terminal::ColorPair(fg, bg));
  EXPECT_EQ(pairs.size(), 128u);
  EXPECT_EQ(*pairs.begin(), 1) << "pair 0 is the terminal's default";
  EXPECT_EQ(*pairs.rbegin(), 128) << "128 pairs fit the 129 a wide terminal must offer";
}

}  // namespace
}  // namespace kelto::test
