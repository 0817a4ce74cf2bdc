// The one rule for outside text: what each character becomes in code page
// 437, whole texts with their changes, Windows-1252 and UTF-8 checks, and
// the way back for exports.

#include "text/to_cp437.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.hpp"
#include "text/from_cp437.hpp"
#include "text/utf8.hpp"
#include "text/windows1252.hpp"

namespace kelto::test {
namespace {

// Makes the character itself readable in the trace of a failing row.
std::string Utf8Of(char32_t ch) {
  std::string s;
  text::AppendUtf8(s, ch);
  return s;
}

// Exact means the character has a text code of its own, Fallback that other codes stand in for it,
// and None that a text has to drop it.
enum class Fit { Exact, Fallback, None };

struct CharCase {
  char32_t from;
  const char* becomes;  // as the CP437 glyphs look; "" for None
  Fit fit;
};

// A fallback stays as near as the code page allows: ő becomes ö rather than o, and ế loses only
// its acute to become ê. Having a glyph is not enough to be text: § (code 21) is exact, but ¶
// (code 20) gives nothing. 李 and 한 give nothing as single characters; Utf8ToCp437 romanises such
// scripts over a whole text.
const CharCase kChars[] = {
    // clang-format off
    // Latin-1
    {U'é', "é", Fit::Exact}, {U'ü', "ü", Fit::Exact}, {U'ß', "ß", Fit::Exact}, {U'Æ', "Æ", Fit::Exact},
    {U'ÿ', "ÿ", Fit::Exact}, {U'½', "½", Fit::Exact}, {U'§', "§", Fit::Exact}, {U'Ø', "O", Fit::Fallback},
    {U'ø', "o", Fit::Fallback}, {U'Ê', "E", Fit::Fallback}, {U'Ã', "A", Fit::Fallback}, {U'õ', "o", Fit::Fallback},
    {U'Ð', "D", Fit::Fallback}, {U'Þ', "Th", Fit::Fallback}, {U'ý', "y", Fit::Fallback}, {U'×', "x", Fit::Fallback},
    {U'©', "(C)", Fit::Fallback}, {U'\u00A0', " ", Fit::Fallback}, {U'¶', "", Fit::None}, {U'\u00AD', "", Fit::None},
    // Latin Extended-A, and one from Vietnamese
    {U'Ł', "L", Fit::Fallback}, {U'ł', "l", Fit::Fallback}, {U'ő', "ö", Fit::Fallback}, {U'Ő', "Ö", Fit::Fallback},
    {U'ű', "ü", Fit::Fallback}, {U'ş', "s", Fit::Fallback}, {U'ž', "z", Fit::Fallback}, {U'Ż', "Z", Fit::Fallback},
    {U'ć', "c", Fit::Fallback}, {U'Č', "C", Fit::Fallback}, {U'ğ', "g", Fit::Fallback}, {U'İ', "I", Fit::Fallback},
    {U'ı', "i", Fit::Fallback}, {U'Œ', "OE", Fit::Fallback}, {U'ĳ', "ij", Fit::Fallback}, {U'ŀ', "l·", Fit::Fallback},
    {U'ế', "ê", Fit::Fallback}, {U'ǖ', "ü", Fit::Fallback},
    // Greek: the letters code page 437 has stay, the others are Latin
    {U'α', "α", Fit::Exact}, {U'Σ', "Σ", Fit::Exact}, {U'Ω', "Ω", Fit::Exact}, {U'ά', "α", Fit::Fallback},
    {U'λ', "l", Fit::Fallback}, {U'Λ', "L", Fit::Fallback}, {U'β', "v", Fit::Fallback}, {U'μ', "µ", Fit::Fallback},
    {U'ώ', "o", Fit::Fallback}, {U'Ψ', "Ps", Fit::Fallback},
    // Cyrillic
    {U'Ж', "Zh", Fit::Fallback}, {U'щ', "shch", Fit::Fallback}, {U'Я', "Ya", Fit::Fallback}, {U'й', "y", Fit::Fallback},
    {U'ё', "e", Fit::Fallback}, {U'Ї', "Yi", Fit::Fallback}, {U'ь', "'", Fit::Fallback},
    // CJK, Hangul, kana: no sensible fallback
    {U'李', "", Fit::None}, {U'한', "", Fit::None}, {U'が', "", Fit::None},
    // Signs and compatibility forms
    {U'€', "EUR", Fit::Fallback}, {U'“', "\"", Fit::Fallback}, {U'„', "\"", Fit::Fallback}, {U'‘', "'", Fit::Fallback},
    {U'’', "'", Fit::Fallback}, {U'–', "-", Fit::Fallback}, {U'—', "-", Fit::Fallback}, {U'…', "...", Fit::Fallback},
    {U'™', "TM", Fit::Fallback}, {U'⅓', "1/3", Fit::Fallback}, {U'①', "1", Fit::Fallback}, {U'Ａ', "A", Fit::Fallback},
    {U'\u2009', " ", Fit::Fallback}, {U'\u3000', " ", Fit::Fallback}, {U'\t', " ", Fit::Fallback},
    // Glyphs of codes that are no record text, controls, emoji
    {U'☺', "", Fit::None}, {U'⌂', "", Fit::None}, {U'←', "", Fit::None}, {U'\x01', "", Fit::None},
    {U'\x7f', "", Fit::None}, {U'\u200B', "", Fit::None}, {U'😀', "", Fit::None}, {U'👍', "", Fit::None},
    // clang-format on
};

TEST(Cp437ForCodePoint, EachCharacterBecomesItsCodeItsFallbackOrNothing) {
  for (const CharCase& c : kChars) {
    SCOPED_TRACE(Utf8Of(c.from));
    auto form = text::Cp437ForCodePoint(c.from);
    if (c.fit == Fit::None) {
      EXPECT_FALSE(form.has_value());
      continue;
    }
    // An assert, because the lines below dereference the form.
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->text, text::Cp437FromUtf8(c.becomes));
    EXPECT_EQ(form->exact, c.fit == Fit::Exact);
    // A one-code form is its own brief form, so switching a text to brief forms leaves such
    // characters as they were.
    if (form->text.size() == 1) {
      EXPECT_EQ(form->brief, form->text[0]);
    }
  }
}

TEST(Cp437ForCodePoint, LongFallbacksHaveAOneLetterFormAndNoneGivesAGlyphOnlyCode) {
  EXPECT_EQ(text::Cp437ForCodePoint(U'€')->brief, 'E');
  EXPECT_EQ(text::Cp437ForCodePoint(U'Щ')->brief, 'S');
  EXPECT_EQ(text::Cp437ForCodePoint(U'®')->brief, 'R') << "not the parenthesis";
  // The range takes in the Latin, Greek and Cyrillic letters and many signs, and stops before the
  // CJK blocks.
  for (char32_t ch = 0; ch < 0x3000; ++ch) {
    auto form = text::Cp437ForCodePoint(ch);
    if (!form) continue;
    // Joining the two checks the long and the brief form in one loop.
    for (char c : form->text + form->brief) {
      ASSERT_TRUE(text::IsCp437TextCode(static_cast<std::uint8_t>(c))) << "U+" << std::hex << unsigned(ch);
    }
  }
}

// Room is counted in code page 437 codes, one a glyph, not in UTF-8 bytes. The last two fields
// count the changes of each kind.
struct TextCase {
  const char* name;
  std::string utf8;
  std::size_t room;
  const char* becomes;  // as the CP437 glyphs look
  int transliterated;
  int dropped;
};

// Long forms are kept only if the whole text fits: 5 EUR takes five codes, so room for four gives
// 5 E. Otherwise every long form turns brief at once. Room does not cut the text: Zhanna Shchukina
// needs 16 codes, and its brief form still has 12 where 10 were allowed. CR LF counts as one
// change, and a letter with a combining accent that composes to a code page letter counts as none.
const TextCase kTexts[] = {
    {"letters code page 437 has", "Zoë Müller", 30, "Zoë Müller", 0, 0},
    {"plain ASCII", "Smith, John", 30, "Smith, John", 0, 0},
    {"Polish letters", "Łukasz Żółć", 30, "Lukasz Zólc", 4, 0},
    {"a combining accent composes", "Jose\u0301", 10, "José", 0, 0},
    {"signs without a letter dropped", "☎☏ Wang", 15, " Wang", 0, 2},
    {"CR LF inside a field is one blank", "12 Main St\r\nApt 4", 25, "12 Main St Apt 4", 1, 0},
    {"EUR where it fits", "5 €", 5, "5 EUR", 1, 0},
    {"E where EUR does not", "5 €", 4, "5 E", 1, 0},
    {"every long form brief once one does not fit", "Жанна Щукина", 10, "Zanna Sukina", 11, 0},
    {"malformed UTF-8", "M\xFCller", 15, "Mller", 0, 1},
    {"emoji and zero-width space", "Ann\u200B😀", 10, "Ann", 0, 2},
};

TEST(Utf8ToCp437, TextsWithWhatChanged) {
  for (const TextCase& t : kTexts) {
    SCOPED_TRACE(t.name);
    text::Cp437Text result = text::Utf8ToCp437(t.utf8, t.room);
    EXPECT_EQ(result.text, text::Cp437FromUtf8(t.becomes));
    int transliterated = 0, dropped = 0;
    for (const text::Cp437Change& change : result.changes) {
      bool isDrop = change.kind == text::Cp437Change::Kind::Dropped;
      (isDrop ? dropped : transliterated)++;
      // An empty replacement and the kind Dropped must go together, so callers can rely on either.
      EXPECT_EQ(change.to.empty(), isDrop);
    }
    EXPECT_EQ(transliterated, t.transliterated);
    EXPECT_EQ(dropped, t.dropped);
    EXPECT_EQ(result.Changed(), t.transliterated + t.dropped > 0);
  }
}

// Changes come in the order of the text, and the a that stays as it is leaves no entry.
TEST(Utf8ToCp437, ChangesNameTheCharacterAndWhatItBecame) {
  text::Cp437Text result = text::Utf8ToCp437("Ła☎");
  ASSERT_EQ(result.changes.size(), 2u);
  EXPECT_EQ(result.changes[0].from, U'Ł');
  EXPECT_EQ(result.changes[0].to, "L");
  EXPECT_EQ(result.changes[1].from, U'☎');
  EXPECT_EQ(result.changes[1].kind, text::Cp437Change::Kind::Dropped);
}

TEST(Cp437TextToUtf8, EveryTextCodeComesBackUnchanged) {
  for (int c = 0; c < 256; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    // Codes that are not text are left out because they do not survive the trip: code 20 goes out
    // as ¶, which the way in drops.
    if (!text::IsCp437TextCode(code)) continue;
    SCOPED_TRACE("code " + std::to_string(c));
    std::string one(1, static_cast<char>(code));
    text::Cp437Text back = text::Utf8ToCp437(text::Cp437TextToUtf8(one));
    EXPECT_EQ(back.text, one);
    EXPECT_FALSE(back.Changed());
  }
}

TEST(Cp437TextToUtf8, GlyphOnlyCodesGoOutAsTheScreenShowsThem) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // That byte goes out as a space.
  EXPECT_EQ(text::Cp437TextToUtf8(std::string("M\x81ller\0\x14\x7F\xFF", 10)), "Müller ¶⌂\u00A0");
}

TEST(Windows1252ToUtf8, HighBytesAreTheirWindowsCharacters) {
  // Bytes 0x80 to 0x9F are where Windows-1252 parts from Latin-1: 0x80 is €, 0x93 and 0x94 are the
  // curly quotes. 0xFC is ü in both.
  EXPECT_EQ(text::Windows1252ToUtf8("M\xFCller \x80 \x93x\x94 \x8A\x9F"), "Müller € “x” ŠŸ");
  // Windows-1252 assigns no character to 0x81 and 0x9D. They become the control characters of the
  // same number, so no byte is lost.
  EXPECT_EQ(text::Windows1252ToUtf8("\x81\x9D"), "\u0081\u009D");
  EXPECT_TRUE(text::IsValidUtf8(text::Windows1252ToUtf8(std::string("\x80\x81\xFF\0a", 5))));
}

// The refused rows are, in order, a sequence cut short, a lead byte without its continuation, an
// overlong slash, the surrogate U+D800, U+110000 just past the last code point, and a Latin-1 ü.
// An empty text is valid.
TEST(IsValidUtf8, WellFormedOnly) {
  struct {
    std::string bytes;
    bool valid;
  } const cases[] = {
      // clang-format off
      {"", true},           {"Zoë 李 😀", true},     {"\xC3", false},         {"\xC3(", false},
      {"\xC0\xAF", false},  {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"M\xFCller", false},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(text::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
}  // namespace kelto::test
