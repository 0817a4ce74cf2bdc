#include "printout/sheets/template_lengths.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "text/ascii.hpp"

namespace kelto::printout::sheets {
namespace {

constexpr std::array<std::pair<std::string_view, double>, 5> kUnits{
    {{"pt", 1.0 / 72}, {"in", 1.0}, {"mm", 1 / 25.4}, {"cm", 1 / 2.54}, {"pc", 1.0 / 6}}};

std::optional<double> UnitOf(std::string_view unit) {
  if (unit.empty()) return kUnits[0].second;
  for (const auto& [name, inches] : kUnits)
    if (unit == name) return inches;
  return std::nullopt;
}

}  // namespace

std::optional<double> ParseTemplateLength(std::string_view text) {
  text = text::Trim(text, text::kSpacesAndTabs);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  auto unit = UnitOf(text::Trim(text.substr(end - text.data()), text::kSpacesAndTabs));
  if (!unit) return std::nullopt;
  return value * *unit;
}

std::optional<int> ParseTemplateCount(std::string_view text) {
  text = text::Trim(text, text::kSpacesAndTabs);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
  return value;
}

}  // namespace kelto::printout::sheets
