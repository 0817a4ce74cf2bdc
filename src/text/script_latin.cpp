#include "text/script_latin.hpp"

#include <array>
#include <cctype>
#include <string_view>

#include "text/cp437.hpp"
#include "text/to_cp437.hpp"
#include "text/unicode_data.hpp"

namespace kelto::text {
namespace {

constexpr char32_t kCombiningDiaeresis = U'\u0308';

bool IsGreek(char32_t ch) { return (ch >= U'\u0370' && ch <= U'\u03FF') || (ch >= U'\u1F00' && ch <= U'\u1FFF'); }
bool IsHangulSyllable(char32_t ch) { return ch >= U'\uAC00' && ch <= U'\uD7A3'; }

bool HasOwnTextCode(char32_t ch) {
  auto code = UnicodeToCp437(ch);
  return code && IsCp437TextCode(*code);
}

// A Greek letter without its accents, and whether it bore a diaeresis
// (which parts it from the letter before: αϋ is two vowels).
struct GreekLetter {
  char32_t base = 0;  // lower case
  bool upper = false;
  bool diaeresis = false;
};

GreekLetter ReadGreek(char32_t ch) {
  std::u32string parts = CanonicalDecomposition(ch);
  GreekLetter letter;
  char32_t base = parts.empty() ? ch : parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) letter.diaeresis = letter.diaeresis || parts[i] == kCombiningDiaeresis;
  letter.upper = base >= U'Α' && base <= U'Ω';
  letter.base = letter.upper ? base + (U'α' - U'Α') : base;
  return letter;
}

// ELOT 743 for the letters α to ω (ς at its place); υ is y on its own.
std::string_view GreekLatin(char32_t lower) {
  static constexpr std::array<std::string_view, 25> kLetters = {"a", "v", "g", "d", "e",  "z",  "i", "th", "i",
                                                                "k", "l", "m", "n", "x",  "o",  "p", "r",  "s",
                                                                "s", "t", "y", "f", "ch", "ps", "o"};
  if (lower < U'α' || lower > U'ω') return {};
  return kLetters[lower - U'α'];
}

// After α, ε and η, υ is v before a vowel or a voiced consonant, f before a
// voiceless one and at the end of a word.
bool VoicedAfter(const std::vector<GreekLetter>& letters, std::size_t i) {
  if (i + 1 >= letters.size()) return false;
  return std::u32string_view(U"αεηιουωβγδζλμνρ").find(letters[i + 1].base) != std::u32string_view::npos;
}

std::string GreekUpsilon(const std::vector<GreekLetter>& letters, std::size_t i) {
  if (i == 0 || letters[i].diaeresis) return "y";
  char32_t before = letters[i - 1].base;
  if (before == U'ο') return "u";
  if (before == U'α' || before == U'ε' || before == U'η') return VoicedAfter(letters, i) ? "v" : "f";
  return "y";
}

// An upper-case letter of several Latin letters is all capitals in a word in
// capitals ("ΧΑΡΗΣ" CHARIS), else only its first ("Χάρης" Charis).
std::string WithCase(std::string latin, const std::vector<GreekLetter>& letters, std::size_t i) {
  if (!letters[i].upper || latin.empty()) return latin;
  const GreekLetter* neighbour = i + 1 < letters.size() && letters[i + 1].base ? &letters[i + 1]
                                 : i > 0 && letters[i - 1].base                ? &letters[i - 1]
                                                                               : nullptr;
  bool allCaps = neighbour && neighbour->upper;
  for (std::size_t k = 0; k < latin.size(); ++k) {
    if (k == 0 || allCaps) latin[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(latin[k])));
  }
  return latin;
}

void RomaniseGreek(const std::u32string& text, std::vector<std::string>& out) {
  // Letters of other scripts and blanks break the word: a zero base.
  std::vector<GreekLetter> letters(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsGreek(text[i])) letters[i] = ReadGreek(text[i]);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!letters[i].base) continue;
    std::string latin = letters[i].base == U'υ' ? GreekUpsilon(letters, i) : std::string(GreekLatin(letters[i].base));
    if (!latin.empty()) out[i] = WithCase(latin, letters, i);
  }
}

// Revised Romanization, each syllable's initial, vowel and final in turn.
std::string HangulSyllable(char32_t ch) {
  static constexpr std::array<std::string_view, 19> kInitials = {"g",  "kk", "n", "d",  "tt", "r", "m", "b", "pp", "s",
                                                                 "ss", "",   "j", "jj", "ch", "k", "t", "p", "h"};
  static constexpr std::array<std::string_view, 21> kVowels = {"a",  "ae", "ya", "yae", "eo", "e",  "yeo",
                                                               "ye", "o",  "wa", "wae", "oe", "yo", "u",
                                                               "wo", "we", "wi", "yu",  "eu", "ui", "i"};
  static constexpr std::array<std::string_view, 28> kFinals = {"",  "k",  "k", "k", "n", "n", "n", "t", "l", "k",
                                                               "m", "l",  "l", "l", "p", "l", "m", "p", "p", "t",
                                                               "t", "ng", "t", "t", "k", "t", "p", "t"};
  auto index = static_cast<std::size_t>(ch - U'\uAC00');
  std::string latin(kInitials[index / (21 * 28)]);
  latin += kVowels[index / 28 % 21];
  latin += kFinals[index % 28];
  return latin;
}

void RomaniseHangul(const std::u32string& text, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsHangulSyllable(text[i])) continue;
    out[i] = HangulSyllable(text[i]);
    // Hangul has no case; a name's word starts with a capital.
    if (i == 0 || !IsHangulSyllable(text[i - 1])) out[i][0] = static_cast<char>(std::toupper(out[i][0]));
  }
}

struct Script {
  bool (*member)(char32_t);
  void (*romanise)(const std::u32string&, std::vector<std::string>&);
};

constexpr Script kScripts[] = {{IsGreek, RomaniseGreek}, {IsHangulSyllable, RomaniseHangul}};

bool LacksALetterOf(const std::u32string& text, const Script& script) {
  for (char32_t ch : text) {
    if (script.member(ch) && !HasOwnTextCode(ch)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> RomanisedLetters(const std::u32string& text) {
  std::vector<std::string> out;
  for (const Script& script : kScripts) {
    if (!LacksALetterOf(text, script)) continue;
    if (out.empty()) out.resize(text.size());
    script.romanise(text, out);
  }
  return out;
}

}  // namespace kelto::text
