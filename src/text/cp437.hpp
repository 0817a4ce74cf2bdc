#pragma once
// Code page 437 glyphs: the one table from byte to what the terminal shows,
// and its reverse for typed text. Codes 0-31 and 127 have glyphs too, so no
// cell byte ever reaches the terminal as a control character.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelto::text {

// The glyph of a CP437 code as a Unicode code point (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t code);

// The same glyph as UTF-8 text.
std::string_view Cp437ToUtf8(std::uint8_t code);

// The CP437 code of a typed character, when CP437 has it. Control
// characters (below 32 and 127) have no typed form and give nothing.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace kelto::text

#include <string>
namespace kelto::text {
// Text written in UTF-8 with CP437 glyphs ("╔═╗", "½") as CP437 bytes. Lets
// code and tests write box drawings as they look. Code points without a CP437
// form throw std::invalid_argument: this is for literals, not user input.
std::string Cp437FromUtf8(std::string_view utf8);
}  // namespace kelto::text
