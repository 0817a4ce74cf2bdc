#include "text/typed_letters.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text/to_cp437.hpp"
#include "text/utf8.hpp"

namespace kelto::text {
namespace {

// What each letter of word gives as it is typed.
std::vector<std::string> Typed(std::u32string_view word) {
  TypedLetters letters;
  std::vector<std::string> keys;
  for (char32_t ch : word) keys.push_back(letters.Next(ch));
  return keys;
}

std::string Whole(std::u32string_view word) {
  std::string utf8;
  for (char32_t ch : word) AppendUtf8(utf8, ch);
  return Utf8ToCp437(utf8).text;
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string all;
  for (const std::string& key : keys) all += key;
  return all;
}

TEST(TypedLetters, GreekAndLatinKeysAreTheWholeWordsLetters) {
  EXPECT_EQ(Typed(U"Παπ"), (std::vector<std::string>{"P", "a", "p"}));
  EXPECT_EQ(Typed(U"Mü"), (std::vector<std::string>{"M", "\x81"}));
  EXPECT_EQ(Typed(U"a-Π"), (std::vector<std::string>{"a", "-", "P"}));
}

// A Han or kana name typed key by key comes out as the imported name is
// stored, so that it finds it; a key that would change what is typed
// already gives nothing rather than a different name.
TEST(TypedLetters, PluginLettersAddWhatTheirRunGains) {
  if (Whole(U"李").empty()) GTEST_SKIP() << "built without the transliteration plugin";
  for (std::u32string_view word : {U"李", U"李小龙", U"王芳", U"やまだ", U"たなか"}) {
    std::vector<std::string> keys = Typed(word);
    for (const std::string& key : keys) EXPECT_FALSE(key.empty()) << Whole(word);
    EXPECT_EQ(Joined(keys), Whole(word));
  }
  // A small ya after ki makes "kya" of "ki": the "i" typed cannot be taken
  // back, so the small letter has no key, and the next letter goes on.
  std::vector<std::string> keys = Typed(U"きゃ");
  EXPECT_EQ(keys[0], Whole(U"き"));
  EXPECT_TRUE(keys[1].empty() || Whole(U"きゃ").starts_with(Whole(U"き")));
}

}  // namespace
}  // namespace kelto::text
