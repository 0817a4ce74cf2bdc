#pragma once
// The PC text colours by name, and the foreground and background a piece of
// text is written in, so a screen says what it colours instead of passing
// two bare numbers that are easy to swap.

#include <cstdint>

namespace kelto::console {

// In the PC palette's order: 0-7 the dark colours, 8-15 their bright forms.
enum class Color : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

struct ColorPair {
  Color fg;
  Color bg;
  bool blink = false;

  // The numbers of the console's numeric SetColor: a blinking foreground
  // counts 16 more, as the PC's attribute does.
  constexpr int ForegroundCode() const { return static_cast<int>(fg) + (blink ? 16 : 0); }
  constexpr int BackgroundCode() const { return static_cast<int>(bg); }
  // Foreground and background swapped: a highlight in reverse video.
  constexpr ColorPair Inverse() const { return {bg, fg, blink}; }
  bool operator==(const ColorPair&) const = default;
};

constexpr ColorPair Blinking(ColorPair colors) {
  colors.blink = true;
  return colors;
}

// The pair the numeric form names: fg 0-31 (16-31 blinking), bg 0-15.
constexpr ColorPair ColorPairOf(int fg, int bg) {
  return {static_cast<Color>(fg & 15), static_cast<Color>(bg), fg >= 16};
}

// What a new screen starts in, and what a program leaves behind it.
inline constexpr ColorPair kNormalColors{Color::LightGray, Color::Black};

}  // namespace kelto::console
