// Scripts without a table of our own come to Latin through the plugin,
// loaded only by a text that needs it; the own tables keep their names.

#include "text/plugin_latin.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "system/program_directory.hpp"
#include "text/cp437.hpp"
#include "text/to_cp437.hpp"

namespace kelto::test {
namespace {

bool PluginLoaded() {
  std::string path = sys::RunningProgramDirectory() + "/kelto-latin.so";
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

bool PluginThere() { return text::PluginLatin(U"李").has_value(); }

struct ScriptCase {
  const char* script;
  const char* utf8;
  const char* becomes;  // as the CP437 glyphs look
  int transliterated;   // a run of the plugin's letters is one change
};

const ScriptCase kScripts[] = {
    {"Han, each syllable a word", "李明 Wang", "Li Ming Wang", 1},
    {"Han, tone marks left out", "東京都", "Dong Jing Dou", 1},
    {"hiragana, a word for each run", "やまだ たろう", "Yamada Tarou", 2},
    {"Arabic without its vowels", "محمد", "Mhmd", 1},
    {"Hebrew", "כהן", "Khn", 1},
    {"Thai", "สมชาย", "Smchay", 1},
    {"Devanagari with its vowel signs", "राम", "Rama", 1},
    {"Armenian", "Հայկ", "Hayk", 1},
    {"Georgian", "გიორგი", "Giorgi", 1},
    {"beside Latin letters the plugin has no part in", "Zoë 李", "Zoë Li", 1},
    // The own tables win where they give the names people have.
    {"Greek by the passport rule", "Ευάγγελος", "Evaggelos", 9},
    {"Cyrillic by the own table", "Жанна", "Zhanna", 5},
    {"Hangul by the Revised Romanization", "김민준", "Gimminjun", 3},
};

TEST(PluginLatin, EachScriptComesToLatin) {
  if (!PluginThere()) GTEST_SKIP() << "built without libicu: no kelto-latin.so";
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.script);
    text::Cp437Text result = text::Utf8ToCp437(c.utf8);
    EXPECT_EQ(result.text, text::Cp437FromUtf8(c.becomes));
    int transliterated = 0;
    for (const text::Cp437Change& change : result.changes) {
      EXPECT_EQ(change.kind, text::Cp437Change::Kind::Transliterated);
      EXPECT_FALSE(change.to.empty());
      ++transliterated;
    }
    EXPECT_EQ(transliterated, c.transliterated);
  }
}

TEST(PluginLatin, ARunWithoutRoomIsItsFirstLetter) {
  if (!PluginThere()) GTEST_SKIP() << "built without libicu: no kelto-latin.so";
  // As the own tables' long forms: the whole where the text fits, else brief.
  EXPECT_EQ(text::Utf8ToCp437("李明 Wang", 12).text, "Li Ming Wang");
  EXPECT_EQ(text::Utf8ToCp437("李明 Wang", 11).text, "L Wang");
}

TEST(PluginLatin, SignsWithoutLettersAreStillDropped) {
  text::Cp437Text result = text::Utf8ToCp437("李😀 Ann");
  ASSERT_FALSE(result.changes.empty());
  EXPECT_EQ(result.changes.back().kind, text::Cp437Change::Kind::Dropped);
  EXPECT_EQ(result.changes.back().from, U'😀');
  EXPECT_EQ(result.text, PluginThere() ? "Li Ann" : " Ann");
}

TEST(PluginLatin, OnlyATextThatNeedsItLoadsIt) {
  if (PluginLoaded()) GTEST_SKIP() << "an earlier test of this process loaded the plugin";
  for (const char* utf8 : {"Zoë Müller", "Łukasz", "Παπαδόπουλος", "Жанна", "김민준", "Ann 😀", "π = 3.14"}) {
    text::Utf8ToCp437(utf8);
    EXPECT_FALSE(PluginLoaded()) << utf8;
  }
  text::Cp437Text han = text::Utf8ToCp437("李");
  EXPECT_EQ(PluginLoaded(), !han.text.empty());
}

}  // namespace
}  // namespace kelto::test
