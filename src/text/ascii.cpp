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

}  // namespace

std::string_view Trim(std::string_view s, std::string_view blanks) {
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return s.substr(s.size());
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimEnd(std::string_view s, std::string_view blanks) {
  const std::size_t last = s.find_last_not_of(blanks);
  return s.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

char AsciiUpperChar(char c) { return ShiftCase(c, 'a', 'A'); }
char AsciiLowerChar(char c) { return ShiftCase(c, 'A', 'a'); }
std::string AsciiUpper(std::string_view s) { return Shifted<AsciiUpperChar>(s); }
std::string AsciiLower(std::string_view s) { return Shifted<AsciiLowerChar>(s); }

}  // namespace kelto::text
