#pragma once
// The words a contact is looked up by (keltoadr query and list), folded
// once as the contact is written, so that a search reads a few bytes of
// each contact instead of its whole packed row: every name part, the
// nickname and the organisation, in which a word of the search must begin
// a word, and every e-mail address, which it must begin, all folded as a
// search folds (case and accents aside: "Müller" is "muller").
//
// Each text is kept folded, after its length and kind (a varint of the
// length doubled, plus one for a text found at its start alone: an e-mail
// address, a name of one word), then for any other name the offsets where
// its words begin, told before folding; so a text holding any byte at all
// is kept exactly. A text that lies in another where a
// word begins there ("Ann" and "Smith" in "Ann Smith") finds nothing more
// and is left out.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/contact_pack.hpp"

namespace kelto::model {

// What ends a word inside a name or an organisation: "St John",
// "Smith-Jones", "J.R.", "Acme, Inc.".
bool IsSearchWordBreak(char ch);

// An ASCII character as a search folds it: lowered.
inline char FoldedAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// The folded form of the character that begins text (not ASCII) and how
// many bytes it takes; a byte that begins no UTF-8 character is itself.
std::string_view FoldedCharacter(std::string_view text, std::size_t& length);

// text folded a character at a time, as FoldedCharacter folds each (ASCII
// lowered without a look-up).
std::string SearchFolded(std::string_view text);

// The folded words of parts, as the store keeps them.
std::string SearchWordsOf(const ContactSearchParts& parts);

// Whether word (folded) begins a word of one of words' texts or one of
// its e-mail addresses; words as SearchWordsOf made them.
bool SearchWordsBegin(std::string_view words, std::string_view word);

// A cheap first test before SearchWordsBegin, which SQL can make in its
// scan without calling back: the bit of a word's first two bytes (none for
// a shorter word), and the bits of every place a word may begin in words.
// A word whose bit is missing from words' bits begins nothing there.
std::uint64_t SearchPairBit(std::string_view word);
std::uint64_t SearchPairsOf(std::string_view words);

}  // namespace kelto::model
