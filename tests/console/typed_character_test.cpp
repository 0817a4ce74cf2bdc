// Typed characters as keys: the letters of names as people write them.

#include "console/typed_character.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/cp437.hpp"

namespace kelto {
namespace {

struct TypedCase {
  char32_t typed;
  const char* key;  // the key's code page 437 text as its glyphs; nullptr: refused
};

// Letters code page 437 has are their codes, others their nearest letters,
// several-letter fallbacks one text key, and what has none is refused.
const TypedCase kCases[] = {
    {U'Z', "Z"},     {U'ë', "ë"},          {U'ü', "ü"},   {U'Ü', "Ü"},      {U'é', "é"},     {U'ñ', "ñ"},
    {U'ó', "ó"},     {U'Ç', "Ç"},          {U'σ', "σ"},   {U'╔', "╔"},      {U'↑', "↑"},     {U'Ł', "L"},
    {U'ł', "l"},     {U'Ż', "Z"},          {U'ż', "z"},   {U'ć', "c"},      {U'ő', "ö"},     {U'ş', "s"},
    {U'€', "EUR"},   {U'Ж', "Zh"},         {U'…', "..."}, {U'李', nullptr}, {U'😀', nullptr}, {U'☺', nullptr},
    {U'⌂', nullptr}, {U'\u00AD', nullptr},
};

TEST(KeyForTypedCharacter, IsTheCodeTheNearestLettersOrNothing) {
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned long>(c.typed)));
    std::optional<console::Key> key = console::KeyForTypedCharacter(c.typed);
    if (!c.key) {
      EXPECT_EQ(key, std::nullopt);
      continue;
    }
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, text::Cp437FromUtf8(c.key));
    EXPECT_EQ(console::IsTextKey(*key), key->size() > 1);
  }
}

TEST(TextKeyLetters, AllWhereTheyFitElseTheFirstLetterOrDigit) {
  struct Case {
    const char* key;
    std::size_t room;
    const char* letters;
  };
  const Case cases[] = {
      {"EUR", 3, "EUR"}, {"EUR", 2, "E"}, {"(C)", 2, "C"}, {"...", 1, "."},
      {"1/2", 2, "1"},   {"EUR", 0, ""},  {"a", 1, "a"},   {"a", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(console::TextKeyLetters(c.key, c.room), c.letters) << c.key << " in " << c.room;
}

}  // namespace
}  // namespace kelto
