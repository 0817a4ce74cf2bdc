#pragma once
// Characters typed one at a time, by the rule of a whole text
// (to_cp437.hpp): a Greek letter typed after one code page 437 lacks is
// romanised as the rest of the word was ("Παπ" Pap, not "Pαπ"), so that a
// typed name finds the imported one. A letter cannot be changed once typed:
// a word that starts with letters code page 437 has keeps them, and υ after
// α, ε or η is f, as at the end of a word, since the next letter is not
// known yet. Letters only the plugin writes in Latin (Han, kana, ...) have
// no key: their Latin depends on the whole word.

#include <string>

namespace kelto::text {

class TypedLetters {
 public:
  // The code page 437 text the character typed next becomes; empty when it
  // has none.
  std::string Next(char32_t ch);
  // Something other than a letter was typed: the next starts a new word.
  void Break() { word_.clear(); }

 private:
  std::u32string word_;  // the letters typed since the last break
};

}  // namespace kelto::text
