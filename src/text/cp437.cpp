/*
 * Translates between CP437 bytes, Unicode code points and UTF-8 through tables built once, on the
 * first call that needs them. Every code's glyph is decoded to its code point, and the reverse map
 * is filled from those results, so the directions agree. Writing box drawings as bytes decodes the
 * UTF-8 and looks each character from 128 up in that reverse map.
 */
#include "text/cp437.hpp"

#include <array>
#include <stdexcept>
#include <unordered_map>

#include "text/cp437_glyphs.hpp"

namespace kelto::text {
namespace {

struct Tables {
  std::array<std::string, 256> utf8;
  std::array<char32_t, 256> unicode{};
  std::unordered_map<char32_t, std::uint8_t> reverse;
};

char32_t DecodeOne(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's payload: for ♥ (E2 99 A5) extra is 2, the mask 0x0F, and 2,
  // 0x19, 0x25 join to U+2665.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

const Tables& GetTables() {
  static const Tables tables = [] {
    Tables t;
    for (int c = 0; c < 256; ++c) {
      char ascii[2];
      // For 32-126 the glyph is a view into ascii, so it must be copied before that array goes.
      t.utf8[c] = std::string(cp437::Glyph(static_cast<std::uint8_t>(c), ascii));
      std::size_t i = 0;
      t.unicode[c] = DecodeOne(t.utf8[c], i);
    }
    // Typed text maps back; code 0's blank and 255's no-break space stay
    // with their ordinary meanings (a typed blank is 32).
    for (int c = 1; c < 256; ++c) t.reverse.emplace(t.unicode[c], static_cast<std::uint8_t>(c));
    t.reverse[U' '] = 32;
    return t;
  }();
  return tables;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return GetTables().unicode[code]; }

std::string_view Cp437ToUtf8(std::uint8_t code) { return GetTables().utf8[code]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch < 32 || ch == 127) return std::nullopt;
  const auto& reverse = GetTables().reverse;
  auto it = reverse.find(ch);
  if (it == reverse.end()) return std::nullopt;
  return it->second;
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeOne(utf8, i);
    // ASCII skips the lookup, which would refuse a line break.
    if (cp < 128) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    auto code = UnicodeToCp437(cp);
    if (!code) throw std::invalid_argument("no CP437 form for a character in: " + std::string(utf8));
    out.push_back(static_cast<char>(*code));
  }
  return out;
}

}  // namespace kelto::text
