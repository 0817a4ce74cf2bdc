// Whole texts in a script code page 437 cannot show whole come out in Latin
// letters, not as a mix of the few letters of that script code page 437 has
// and Latin ones; texts it can show keep their letters.

#include "text/script_latin.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/cp437.hpp"
#include "text/to_cp437.hpp"

namespace kelto::test {
namespace {

struct ScriptCase {
  const char* utf8;
  const char* becomes;  // as the CP437 glyphs look
};

const ScriptCase kScripts[] = {
    // Greek by ELOT 743: the letters code page 437 has are romanised too.
    {"Παπαδόπουλος", "Papadopoulos"},
    {"ΠΑΠΑΔΟΠΟΥΛΟΣ", "PAPADOPOULOS"},
    {"Χάρης Θεοδωρίδης", "Charis Theodoridis"},
    {"ΧΑΡΗΣ", "CHARIS"},
    {"Ευάγγελος", "Evaggelos"},     // ευ before a vowel
    {"Ευθυμίου", "Efthymiou"},      // ευ before a voiceless consonant
    {"Αύρα", "Avra"},               // αυ before ρ
    {"Ευφροσύνη", "Effrosyni"},     // ευ before φ
    {"Προϋπόθεση", "Proypothesi"},  // the diaeresis parts ο and υ
    {"Ψαρράς & Σία", "Psarras & Sia"},
    // Hangul by the Revised Romanization, each word capitalised.
    {"김민준", "Gimminjun"},
    {"서울 한강", "Seoul Hangang"},
    // Latin text beside the romanised script stays as it was.
    {"Müller Σωκράτης", "Müller Sokratis"},
    // Greek that code page 437 has whole keeps its own letters.
    {"αδ", "αδ"},
    {"Σ", "Σ"},
    {"π = 3.14", "π = 3.14"},
    // Cyrillic has no letters in code page 437: its table already gives Latin.
    {"Иванов", "Ivanov"},
};

TEST(Utf8ToCp437, ScriptsCodePage437CannotShowWholeAreRomanisedWhole) {
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.utf8);
    text::Cp437Text result = text::Utf8ToCp437(c.utf8);
    EXPECT_EQ(result.text, text::Cp437FromUtf8(c.becomes));
  }
}

TEST(Utf8ToCp437, RomanisedLettersAreReportedAsTransliterated) {
  // Ω is in code page 437 and λ is not: both are romanised.
  std::vector<std::pair<char32_t, std::string>> changes;
  for (const text::Cp437Change& change : text::Utf8ToCp437("Ωλ x").changes) {
    EXPECT_EQ(change.kind, text::Cp437Change::Kind::Transliterated);
    changes.emplace_back(change.from, change.to);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<char32_t, std::string>>{{U'Ω', "O"}, {U'λ', "l"}}));
}

TEST(Utf8ToCp437, RomanisedFormsShortenToOneLetterWithoutRoom) {
  // θ is th where the whole text fits, t where it does not.
  EXPECT_EQ(text::Utf8ToCp437("Θεός", 6).text, "Theos");
  EXPECT_EQ(text::Utf8ToCp437("Θεός", 4).text, "Teos");
}

TEST(RomanisedLetters, NothingForTextWithoutSuchAScript) {
  EXPECT_TRUE(text::RomanisedLetters(U"Zoë Müller").empty());
  EXPECT_TRUE(text::RomanisedLetters(U"Жанна").empty());
  EXPECT_TRUE(text::RomanisedLetters(U"αΣπ").empty());
}

}  // namespace
}  // namespace kelto::test
