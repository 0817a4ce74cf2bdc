#pragma once
// Characters typed one at a time, by the rule of a whole text
// (to_cp437.hpp): a Greek letter typed after one code page 437 lacks is
// romanised as the rest of the word was ("Παπ" Pap, not "Pαπ"), so that a
// typed name finds the imported one. A letter cannot be changed once typed:
// a word that starts with letters code page 437 has keeps them, and υ after
// α, ε or η is f, as at the end of a word, since the next letter is not
// known yet. Letters only the plugin writes in Latin (Han, kana, ...) are
// written as their run so far is: a letter adds what the run's Latin gains
// by it ("李" Li, then "小" " Xiao"); one that would change the Latin
// already typed (a small kana after its syllable) has no key.

#include <optional>
#include <string>

namespace kelto::text {

class TypedLetters {
 public:
  // The code page 437 text the character typed next becomes; empty when it
  // has none.
  std::string Next(char32_t ch);
  // Something other than a letter was typed: the next starts a new word.
  void Break() {
    word_.clear();
    pluginRun_.clear();
    pluginLatin_.clear();
  }

 private:
  // What the letter ch adds to the Latin of the plugin's run; nullopt when
  // it is none of the plugin's letters.
  std::optional<std::string> NextOfPluginRun(char32_t ch);

  std::u32string word_;       // the letters typed since the last break
  std::u32string pluginRun_;  // the plugin's letters typed last, in a row
  std::string pluginLatin_;   // what they were typed as
};

}  // namespace kelto::text
