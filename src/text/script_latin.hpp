#pragma once
// Names in a script code page 437 cannot show whole, written in Latin
// letters as a whole. Code page 437 has a dozen Greek letters (α Γ π Σ Φ
// Ω ...); converting a Greek name letter by letter mixes those with Latin
// ones ("Pαπαδoπoylos"), which nobody can read or type. So when a text holds
// a letter of such a script that code page 437 lacks, every letter of that
// script in it is romanised: Greek by the rule of Greek passports (ELOT 743:
// "Παπαδόπουλος" Papadopoulos, ου ou, αυ av or af), Hangul by the Revised
// Romanization of Korean, letter by letter ("김민준" Gimminjun). A text whose
// letters of that script code page 437 all has keeps them. Cyrillic needs
// nothing here: code page 437 has none of its letters, so the letter table
// of the conversion already gives Latin throughout.

#include <string>
#include <vector>

namespace kelto::text {

// For each character of text, the ASCII letters it is written as when its
// script is romanised (a Greek digraph's letters each their part: ο "o" and
// υ "u"), "" for a character left to the letter by letter rule. Empty when
// nothing in text is romanised.
std::vector<std::string> RomanisedLetters(const std::u32string& text);

}  // namespace kelto::text
