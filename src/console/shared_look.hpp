#pragma once
// The colours both programs give the same things, so that the label
// program and the database program look like one product: the blue screen,
// the title bar at the top with the shadow its boxes cast, and the
// stand-by notice shown while one program starts the other.

#include "console/color.hpp"

namespace kelto::console {

inline constexpr ColorPair kScreen{Color::White, Color::Blue};
inline constexpr ColorPair kTitleBar{Color::White, Color::Red};
inline constexpr ColorPair kShadow{Color::Black, Color::Blue};
inline constexpr ColorPair kStandBy{Color::Red, Color::LightGray};

}  // namespace kelto::console
