/*
 * Parses what was typed for one number or one text item. A number is stripped of blanks, checked
 * against a strict syntax, then converted, rounded and range-checked; the status tells a malformed
 * entry from one out of range. Text takes a quoted or an unquoted path, and an empty result means
 * empty input, unlike nullopt.
 */
#include "text/input_items.hpp"

#include <cmath>
#include <cstdlib>

#include "text/ascii.hpp"

namespace kelto::text {
namespace {

bool IsDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// [sign] (digits [. digits] | . digits) [E|D [sign] digits]
bool IsNumberSyntax(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  auto exp = s.find_first_of("EeDd");
  std::string_view mantissa = s.substr(0, exp);
  if (exp != std::string_view::npos) {
    std::string_view e = s.substr(exp + 1);
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
    if (!IsDigits(e)) return false;
  }
  auto dot = mantissa.find('.');
  if (dot == std::string_view::npos) return IsDigits(mantissa);
  std::string_view whole = mantissa.substr(0, dot), frac = mantissa.substr(dot + 1);
  return (whole.empty() || IsDigits(whole)) && (frac.empty() || IsDigits(frac)) && !(whole.empty() && frac.empty());
}

}  // namespace

NumberItem ParseNumberItem(std::string_view entry) {
  std::string text;
  // Blanks go even between digits, so "1 2" is 12. D becomes E because strtod knows no D exponent.
  for (char c : entry)
    if (c != ' ') text.push_back(c == 'D' || c == 'd' ? 'E' : c);
  if (text.empty()) return {NumberItem::Status::Ok, 0};
  // Checked first because strtod alone would take "inf" or "0x10" and ignore trailing junk.
  if (!IsNumberSyntax(text)) return {NumberItem::Status::Redo, 0};
  // The default rounding mode rounds halves to even.
  double rounded = std::nearbyint(std::strtod(text.c_str(), nullptr));
  // The range applies after rounding: 32767.4 fits, 32767.5 becomes 32768 and overflows, and
  // -32768.5 goes to the even -32768.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return {NumberItem::Status::Overflow, 0};
  return {NumberItem::Status::Ok, static_cast<std::int16_t>(rounded)};
}

std::optional<std::string> ParseTextItem(std::string_view entry) {
  auto start = entry.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  entry.remove_prefix(start);
  if (entry[0] == '"') {
    auto close = entry.find('"', 1);
    // Without a closing quote everything after the opening one counts, commas and trailing blanks
    // included.
    if (close == std::string_view::npos) return std::string(entry.substr(1));
    auto rest = entry.substr(close + 1);
    if (rest.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    return std::string(entry.substr(1, close - 1));
  }
  if (entry.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(TrimEnd(entry));
}

}  // namespace kelto::text
