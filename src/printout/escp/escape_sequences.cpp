#include "printout/escp/escape_sequences.hpp"

#include <cstdint>
#include <string_view>

namespace kelto::printout::escp {
namespace {

using Length = std::optional<std::size_t>;

std::size_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// Commands followed by a fixed number of parameter bytes.
int FixedParameters(char command) {
  constexpr std::string_view kNone = "0124567<=>@EFGHMOPTg#\x0e\x0f";
  constexpr std::string_view kOne = "!-/%3+AIJNQRSUWaijklmpqrstwx \x19";
  constexpr std::string_view kTwo = "$\\?cef";
  constexpr std::string_view kThree = ":X";
  if (kNone.find(command) != std::string_view::npos) return 0;
  if (kOne.find(command) != std::string_view::npos) return 1;
  if (kTwo.find(command) != std::string_view::npos) return 2;
  if (kThree.find(command) != std::string_view::npos) return 3;
  return -1;
}

// header bytes after the command, then a 16-bit count at count_at (from
// ESC) of data units, each unit_size bytes.
Length Counted(std::string_view bytes, std::size_t count_at, std::size_t unit_size) {
  std::size_t header = count_at + 2;
  if (bytes.size() < header) return std::nullopt;
  std::size_t total = header + (Byte(bytes, count_at) + 256 * Byte(bytes, count_at + 1)) * unit_size;
  if (bytes.size() < total) return std::nullopt;
  return total;
}

// Bytes per column of ESC * graphics, by density: 8-dot, 24-dot or 48-dot.
std::size_t BitImageColumnBytes(std::size_t mode) {
  if (mode >= 64) return 6;
  if (mode >= 32) return 3;
  return 1;
}

// Tab stops and the like: values up to a closing NUL, from start.
Length UpToNul(std::string_view bytes, std::size_t start) {
  std::size_t nul = bytes.find('\0', start);
  if (nul == std::string_view::npos) return std::nullopt;
  return nul + 1;
}

Length Fixed(std::string_view bytes, std::size_t length) {
  if (bytes.size() < length) return std::nullopt;
  return length;
}

}  // namespace

std::optional<std::size_t> EscapeSequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  char command = bytes[1];
  switch (command) {
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': return Counted(bytes, 2, 1);
    case '^': return Counted(bytes, 3, 2);
    case '*':
      if (bytes.size() < 3) return std::nullopt;
      return Counted(bytes, 3, BitImageColumnBytes(Byte(bytes, 2)));
    case '(': return Counted(bytes, 3, 1);
    case 'D':
    case 'B': return UpToNul(bytes, 2);
    case 'b': return UpToNul(bytes, 3);
    case 'C':  // n lines, or NUL and n inches
      if (bytes.size() < 3) return std::nullopt;
      return Fixed(bytes, bytes[2] == '\0' ? 4 : 3);
    default: break;
  }
  int parameters = FixedParameters(command);
  return Fixed(bytes, 2 + static_cast<std::size_t>(parameters < 0 ? 0 : parameters));
}

}  // namespace kelto::printout::escp
