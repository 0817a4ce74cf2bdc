#include "printout/sheets/print_offset.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "system/config_file.hpp"

namespace kelto::printout::sheets {
namespace {

struct Unit {
  std::string_view name;
  double mm;
};

constexpr Unit kUnits[] = {{"mm", 1}, {"in", 25.4}};

std::string_view Trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Digits with at most one point, and at least one digit.
bool IsDecimal(std::string_view s) {
  bool digit = false;
  std::size_t points = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      digit = true;
    else
      return false;
  }
  return digit && points <= 1;
}

std::optional<double> Number(std::string_view s) {
  bool negative = !s.empty() && (s.front() == '-' || s.front() == '+');
  std::string_view digits = negative ? s.substr(1) : s;
  if (!IsDecimal(digits)) return std::nullopt;
  double n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n, std::chars_format::fixed);
  return s.front() == '-' ? -n : n;
}

// One of the two lengths, in millimetres.
std::variant<double, std::string> Length(std::string_view text) {
  text = Trimmed(text);
  for (const Unit& unit : kUnits) {
    if (!text.ends_with(unit.name)) continue;
    std::optional<double> n = Number(Trimmed(text.substr(0, text.size() - unit.name.size())));
    if (!n) break;
    double mm = *n * unit.mm;
    if (std::abs(mm) > kMaxOffsetMm) return "'" + std::string(text) + "' is more than an inch (25.4mm) off";
    return mm;
  }
  std::optional<double> n = Number(text);
  if (n && *n == 0) return 0.0;
  if (n) return "'" + std::string(text) + "' needs its unit: mm or in (" + std::string(text) + "mm)";
  return "'" + std::string(text) + "' is not a length: a number and mm or in (1.5mm, 0.1in)";
}

std::variant<PrintOffset, std::string> FromSource(std::string_view text, const std::string& source) {
  auto parsed = ParsePrintOffset(text);
  if (auto* problem = std::get_if<std::string>(&parsed)) return source + ": " + *problem;
  return parsed;
}

}  // namespace

std::variant<PrintOffset, std::string> ParsePrintOffset(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    return "'" + std::string(text) + "' is not RIGHT,DOWN (1.5mm,-0.5mm)";
  auto right = Length(text.substr(0, comma));
  if (auto* problem = std::get_if<std::string>(&right)) return *problem;
  auto down = Length(text.substr(comma + 1));
  if (auto* problem = std::get_if<std::string>(&down)) return *problem;
  return PrintOffset{std::get<double>(right), std::get<double>(down)};
}

std::variant<PrintOffset, std::string> ChoosePrintOffset(const std::optional<std::string>& option,
                                                         const std::string& destination, const char* environment,
                                                         const sys::ConfigFile& config) {
  if (option) return FromSource(*option, "--offset");
  const std::string section = "printer " + destination;
  if (auto value = config.Value(section, "offset")) return FromSource(*value, config.Where(section, "offset"));
  if (environment && *environment) return FromSource(environment, "KELTO_OFFSET");
  return PrintOffset{};
}

std::variant<PrintOffset, std::string> ChoosePrintOffset(const std::optional<std::string>& option,
                                                         const std::string& destination) {
  if (option) return FromSource(*option, "--offset");
  try {
    const std::string path = sys::UserConfigPath();
    const sys::ConfigFile config = path.empty() ? sys::ConfigFile::Parse("", "") : sys::ConfigFile::Read(path);
    return ChoosePrintOffset(option, destination, std::getenv("KELTO_OFFSET"), config);
  } catch (const sys::ConfigError& e) {
    return std::string(e.what());
  }
}

}  // namespace kelto::printout::sheets
