/*
 * Converts between bytes and base64 text by shifting bits through an unsigned buffer, with
 * kAlphabet giving the digit for a value and the value for a digit.
 */
#include "interchange/base64.hpp"

namespace kelto::interchange {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encoded(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 digits and '=' pads the rest: "M" alone makes v 0x4D0000, whose digits 19
    // and 16 give "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

std::optional<std::string> Base64Decoded(std::string_view text) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') break;
    std::size_t d = kAlphabet.find(c);
    if (d == std::string_view::npos) return std::nullopt;
    // At most 6 bits wait from earlier digits, so the mask drops only bits already written out.
    v = (v << 6 | static_cast<unsigned>(d)) & 0xFFFFFFu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((v >> bits) & 0xFF));
    }
  }
  // Bits left over, fewer than 8, are dropped, so text without its '=' padding decodes too.
  return out;
}

}  // namespace kelto::interchange
