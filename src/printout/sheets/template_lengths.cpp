#include "printout/sheets/template_lengths.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace kelto {
namespace {

constexpr std::array<std::pair<std::string_view, double>, 5> kUnits{{
    {"pt", 1.0 / 72}, {"in", 1.0}, {"mm", 1 / 25.4}, {"cm", 1 / 2.54}, {"pc", 1.0 / 6}}};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> UnitOf(std::string_view unit) {
  if (unit.empty()) return kUnits[0].second;
  for (const auto& [name, inches] : kUnits)
    if (unit == name) return inches;
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseTemplateLength(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  auto unit = UnitOf(Trimmed(text.substr(end - text.data())));
  if (!unit) return std::nullopt;
  return value * *unit;
}

std::optional<int> ParseTemplateCount(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
  return value;
}

}  // namespace kelto
