/*
 * Folds case by replacing each byte through a 256-entry table, built at the first call from the
 * Unicode capitals of the CP437 letters.
 */
#include "text/cp437_case.hpp"

#include <array>
#include <cstdint>

#include "text/cp437.hpp"
#include "text/to_cp437.hpp"
#include "text/unicode_data.hpp"

namespace kelto::text {
namespace {

// Each code's capital, where code page 437 has that too; else the code.
std::array<char, 256> BuildCapitals() {
  std::array<char, 256> capitals{};
  for (int c = 0; c < 256; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    capitals[code] = static_cast<char>(code);
    if (!IsCp437TextCode(code)) continue;
    auto capital = UnicodeToCp437(UpperCaseLetter(Cp437ToUnicode(code)));
    // The capital must itself be a text code: ü (129) becomes Ü (154), while ÿ keeps its code
    // because CP437 has no Ÿ.
    if (capital && IsCp437TextCode(*capital)) capitals[code] = static_cast<char>(*capital);
  }
  return capitals;
}

}  // namespace

std::string Cp437CaseFold(std::string_view text) {
  static const std::array<char, 256> capitals = BuildCapitals();
  std::string folded(text);
  for (char& c : folded) c = capitals[static_cast<unsigned char>(c)];
  return folded;
}

}  // namespace kelto::text
