// Case folding of code page 437 text for comparisons.

#include "text/cp437_case.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.hpp"

namespace kelto {
namespace {

TEST(Cp437CaseFold, CapitalisesTheLettersCodePage437HasInBothCases) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"müller, zoë", "MÜLLER, ZOë"},  // ë has no capital in code page 437
      {"üéäåæöñç", "ÜÉÄÅÆÖÑÇ"},
      {"ÜÉÄÅÆÖÑÇ", "ÜÉÄÅÆÖÑÇ"},
      {"σφ", "ΣΦ"},
      {"âàêèïîìôòûùÿáíóúßαπµ", "âàêèïîìôòûùÿáíóúßαπµ"},
      {"az AZ 09 ,.", "AZ AZ 09 ,."},
      {"╔═╗ ½ ▒", "╔═╗ ½ ▒"},
  };
  // Both columns are converted first because the fold works on bytes of code page 437, one a
  // letter: ü is the single byte 0x81 there, but two bytes in UTF-8.
  for (const Case& c : cases)
    EXPECT_EQ(text::Cp437CaseFold(text::Cp437FromUtf8(c.text)), text::Cp437FromUtf8(c.folded)) << c.text;
}

TEST(Cp437CaseFold, LeavesControlAndGlyphOnlyCodesAlone) {
  std::string codes;
  // Code 0 has to go in by push_back: appending a literal would stop at its zero byte.
  for (int c = 0; c < 32; ++c) codes.push_back(static_cast<char>(c));
  codes += "\x7F\xFF";
  EXPECT_EQ(text::Cp437CaseFold(codes), codes);
}

}  // namespace
}  // namespace kelto
