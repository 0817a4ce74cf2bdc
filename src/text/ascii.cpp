#include "text/ascii.hpp"

namespace kelto::text {
namespace {

char ShiftCase(char c, char from, char to) { return c >= from && c < from + 26 ? static_cast<char>(c - from + to) : c; }

template <char (*Shift)(char)>
std::string Shifted(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Shift(c);
  return out;
}

// Whether c is one of blanks, by a loop rather than the string's find,
// which calls memchr for every character: an import trims each of its
// fields several times, most of them with nothing to trim.
bool IsOneOf(char c, std::string_view blanks) {
  for (char b : blanks)
    if (c == b) return true;
  return false;
}

}  // namespace

std::string_view Trim(std::string_view s, std::string_view blanks) {
  std::size_t first = 0;
  while (first < s.size() && IsOneOf(s[first], blanks)) ++first;
  return TrimEnd(s.substr(first), blanks);
}

std::string_view TrimEnd(std::string_view s, std::string_view blanks) {
  std::size_t end = s.size();
  while (end > 0 && IsOneOf(s[end - 1], blanks)) --end;
  return s.substr(0, end);
}

char AsciiUpperChar(char c) { return ShiftCase(c, 'a', 'A'); }
char AsciiLowerChar(char c) { return ShiftCase(c, 'A', 'a'); }
std::string AsciiUpper(std::string_view s) { return Shifted<AsciiUpperChar>(s); }
std::string AsciiLower(std::string_view s) { return Shifted<AsciiLowerChar>(s); }

}  // namespace kelto::text
