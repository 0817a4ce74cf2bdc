/*
 * Writes bytes as pairs of hex digits, high half first, and reads them back.
 */
#include "text/hex.hpp"

#include <charconv>

namespace kelto::text {

void AppendHex(std::string& out, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
}

bool ReadHex(std::string_view hex, char* bytes, std::size_t size) {
  if (hex.size() < 2 * size) return false;
  for (std::size_t i = 0; i < size; ++i) {
    const char* pair = hex.data() + 2 * i;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(pair, pair + 2, value, 16);
    // Parsing "4g" succeeds with 4 but stops after one character, so end is checked too. On
    // failure, earlier bytes are already written.
    if (ec != std::errc{} || end != pair + 2) return false;
    bytes[i] = static_cast<char>(value);
  }
  return true;
}

}  // namespace kelto::text
