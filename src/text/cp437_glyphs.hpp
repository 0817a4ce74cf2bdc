#pragma once
// The one table of code page 437 glyphs as UTF-8, usable by the compiler
// (for the _cp437 literals) as well as at run time.

#include <cstdint>
#include <string_view>

namespace kelto::text::cp437 {

// The glyphs of codes 0-31, 127 and 128-255; 32-126 are ASCII themselves.
inline constexpr std::string_view kLow[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                              "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                              "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
inline constexpr std::string_view kHigh[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ",     "Æ", "ô", "ö", "ò",
    "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",     "¿", "⌐", "¬", "½",
    "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜",     "╛", "┐", "└", "┴",
    "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙",     "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ",     "Ω", "δ", "∞", "φ",
    "ε", "∩", "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0"};

// The glyph of code as UTF-8: codes 32-126 are ASCII themselves, 127 is the
// house.
constexpr std::string_view Glyph(std::uint8_t code, char (&ascii)[2]) {
  if (code < 32) return kLow[code];
  if (code == 127) return "⌂";
  if (code >= 128) return kHigh[code - 128];
  ascii[0] = static_cast<char>(code);
  ascii[1] = 0;
  return std::string_view(ascii, 1);
}

}  // namespace kelto::text::cp437
