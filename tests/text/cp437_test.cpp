// The code page 437 glyph table, both ways.

#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace kelto::test {
namespace {

// Encodes a code point by arithmetic, apart from the library, so that the table's UTF-8 and code
// point forms can be held against each other. Three bytes are the longest form it writes, which
// reaches U+FFFF and so covers the code page 437 glyphs. For example U+2550 (═) becomes E2 95 90.
std::string Utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

struct GlyphCase {
  int code;
  const char* glyph;
};

// Across the control codes, 127 and the upper half, with every box, block
// and arrow character the screens draw.
const GlyphCase kGlyphs[] = {
    {1, "☺"},   {2, "☻"},   {3, "♥"},   {7, "•"},   {8, "◘"},        {9, "○"},   {10, "◙"},  {13, "♪"},  {15, "☼"},
    {16, "►"},  {17, "◄"},  {19, "‼"},  {20, "¶"},  {21, "§"},       {22, "▬"},  {23, "↨"},  {24, "↑"},  {25, "↓"},
    {26, "→"},  {27, "←"},  {28, "∟"},  {29, "↔"},  {30, "▲"},       {31, "▼"},  {32, " "},  {65, "A"},  {126, "~"},
    {127, "⌂"}, {128, "Ç"}, {129, "ü"}, {130, "é"}, {144, "É"},      {155, "¢"}, {156, "£"}, {158, "₧"}, {159, "ƒ"},
    {164, "ñ"}, {168, "¿"}, {171, "½"}, {172, "¼"}, {174, "«"},      {175, "»"}, {176, "░"}, {177, "▒"}, {178, "▓"},
    {179, "│"}, {180, "┤"}, {181, "╡"}, {183, "╖"}, {186, "║"},      {187, "╗"}, {188, "╝"}, {189, "╜"}, {191, "┐"},
    {192, "└"}, {193, "┴"}, {194, "┬"}, {195, "├"}, {196, "─"},      {197, "┼"}, {198, "╞"}, {200, "╚"}, {201, "╔"},
    {202, "╩"}, {203, "╦"}, {204, "╠"}, {205, "═"}, {206, "╬"},      {211, "╙"}, {214, "╓"}, {217, "┘"}, {218, "┌"},
    {219, "█"}, {220, "▄"}, {221, "▌"}, {222, "▐"}, {223, "▀"},      {224, "α"}, {225, "ß"}, {227, "π"}, {228, "Σ"},
    {230, "µ"}, {234, "Ω"}, {236, "∞"}, {240, "≡"}, {241, "±"},      {246, "÷"}, {248, "°"}, {249, "∙"}, {250, "·"},
    {251, "√"}, {252, "ⁿ"}, {253, "²"}, {254, "■"}, {255, "\u00A0"},
};

TEST(Cp437, SpotChecksBothWays) {
  for (const GlyphCase& g : kGlyphs) {
    SCOPED_TRACE("code " + std::to_string(g.code) + " " + g.glyph);
    auto code = static_cast<std::uint8_t>(g.code);
    EXPECT_EQ(text::Cp437ToUtf8(code), g.glyph);
    EXPECT_EQ(Utf8(text::Cp437ToUnicode(code)), g.glyph);
    // The way back must give one byte, however many bytes the glyph takes in UTF-8.
    EXPECT_EQ(text::Cp437FromUtf8(g.glyph), std::string(1, static_cast<char>(code)));
  }
}

// Codes 0 and 32 both show as a blank, so the way back has to choose one. It must be 32, or typed
// spaces would be stored as zero bytes.
TEST(Cp437, CodeZeroShowsAsABlankThatTypesAsTheSpace) {
  EXPECT_EQ(text::Cp437ToUnicode(0), U' ');
  EXPECT_EQ(text::Cp437ToUtf8(0), " ");
  EXPECT_EQ(text::UnicodeToCp437(U' '), std::uint8_t{32});
}

TEST(Cp437, EveryOtherCodeHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shares its blank with code 32 and would fail the check for a glyph
  // used twice.
  for (int c = 1; c < 256; ++c) {
    SCOPED_TRACE("code " + std::to_string(c));
    auto code = static_cast<std::uint8_t>(c);
    char32_t u = text::Cp437ToUnicode(code);
    EXPECT_GE(u, U' ') << "a glyph, never a control character";
    EXPECT_NE(u, U'\x7f');
    EXPECT_TRUE(seen.insert(u).second) << "glyph used twice";
    EXPECT_EQ(Utf8(u), text::Cp437ToUtf8(code)) << "the two forms of the table agree";
    // Compared as an optional, so a glyph that finds no code fails the check instead of being
    // dereferenced.
    EXPECT_EQ(text::UnicodeToCp437(u), std::optional<std::uint8_t>(code));
  }
}

TEST(Cp437, CharactersWithoutACp437FormGiveNothing) {
  // The control characters have no form although codes 1 to 31 do have glyphs: code 1 is reached
  // by ☺, not by U+0001. This lookup is exact, so ő gives nothing here, while Cp437ForCodePoint
  // falls back to ö for it.
  for (char32_t u : {U'\0', U'\x01', U'\x1b', U'\x1f', U'\x7f', U'€', U'中', U'ő', U'\U0001F600'}) {
    SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(u)));
    EXPECT_EQ(text::UnicodeToCp437(u), std::nullopt);
  }
  // A whole text with one such character throws; nothing is dropped or replaced on this path.
  EXPECT_THROW(text::Cp437FromUtf8("a€"), std::invalid_argument);
  EXPECT_EQ(text::Cp437FromUtf8("╔═╗ ok"), "\xC9\xCD\xBB ok");
}

// The compiler's conversion and the run-time one agree, box glyphs, the
// low glyphs (arrows), the house and ASCII alike; one glyph is one byte.
TEST(Cp437Literal, AgreesWithTheRunTimeConversion) {
  struct Case {
    std::string_view converted;
    const char* utf8;
  };
  const Case cases[] = {
      {"╔═╗║╚╝┌─┐│└┘"_cp437, "╔═╗║╚╝┌─┐│└┘"},
      {"╓╖╙╜╡╞█▀▄▌▐░▒▓"_cp437, "╓╖╙╜╡╞█▀▄▌▐░▒▓"},
      {"<↑> <↓> <←> <→> ½ ⌂ ☺"_cp437, "<↑> <↓> <←> <→> ½ ⌂ ☺"},
      {"plain text, 0-9"_cp437, "plain text, 0-9"},
      {""_cp437, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(std::string(c.converted), text::Cp437FromUtf8(c.utf8));
  }
  // These hold only if the literals are converted during compilation. The nine UTF-8 bytes of ╔═╗
  // become three, and _glyph gives a single char: ─ is code 196 (0xC4), ↑ is code 24 (0x18).
  static_assert("╔═╗"_cp437 == "\xC9\xCD\xBB");
  static_assert("─"_glyph == '\xC4' && "↑"_glyph == '\x18');
}

}  // namespace
}  // namespace kelto::test
