/*
 * Bytes below 0x80 are handled here directly; longer sequences are left to DecodeUtf8Sequence,
 * whose length 0 marks a malformed one.
 */
#include "text/utf8.hpp"

#include "text/unicode_data.hpp"

namespace kelto::text {

// The caller keeps i below s.size(), since s[i] is read unchecked.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = static_cast<unsigned char>(s[i]);
  if (byte < 0x80) {
    ++i;
    return byte;
  }
  char32_t cp = 0;
  std::size_t length = DecodeUtf8Sequence(s.substr(i), cp);
  if (length == 0) {
    // Moving on by one byte guarantees progress and lets a good character right after the bad byte
    // still be read.
    ++i;
    return kReplacementCharacter;
  }
  i += length;
  return cp;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t length = DecodeUtf8Sequence(s.substr(i), cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The length follows from the size of cp alone, which is not checked for surrogates. U+00E9 takes
// two bytes: 0xC0 | 3 is C3, 0x80 | 0x29 is A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace kelto::text
