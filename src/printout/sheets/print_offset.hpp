#pragma once
// How far a printer puts everything off from where it is sent: the
// correction a user measured on the alignment sheet, applied to the whole
// printout (positive: right and down).

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kelto::sys {
class ConfigFile;
}

namespace kelto::printout::sheets {

struct PrintOffset {
  double RightMm = 0;
  double DownMm = 0;

  bool IsZero() const { return RightMm == 0 && DownMm == 0; }
  bool operator==(const PrintOffset&) const = default;
};

// A printer off by more than an inch either way is misfed, not misaligned.
inline constexpr double kMaxOffsetMm = 25.4;

// "RIGHT,DOWN", each a decimal number with its unit, mm or in ("1.5mm,-0.5mm",
// "0.1in,0"; a zero needs none); or what is wrong with it.
std::variant<PrintOffset, std::string> ParsePrintOffset(std::string_view text);

// The offset for a printout to destination (the --output file, the
// KELTO_PRINTER value or the printer found): option (--offset) if given,
// else the offset of the config's [printer DESTINATION] section, else
// environment (KELTO_OFFSET's value; nullptr or "" unset), else none. What is
// wrong is told with where it came from.
std::variant<PrintOffset, std::string> ChoosePrintOffset(const std::optional<std::string>& option,
                                                         const std::string& destination, const char* environment,
                                                         const sys::ConfigFile& config);

// The same with KELTO_OFFSET and the user's configuration file, which is
// read only when --offset is not given.
std::variant<PrintOffset, std::string> ChoosePrintOffset(const std::optional<std::string>& option,
                                                         const std::string& destination);

}  // namespace kelto::printout::sheets
