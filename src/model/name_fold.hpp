#pragma once
// Text folded for the duplicate rules, so that what differs only in how it
// was typed compares equal: case folded, accents and other marks taken off,
// blanks and punctuation left out ("St. John-Smith" and "st john smith"
// agree). The loose form goes further for names written in other
// alphabets or other spellings of one letter: other scripts in Latin
// letters as the record shows them, and the German "ae", "oe", "ue" read as
// the umlauts they stand for ("Müller", "Mueller" and "Muller" agree).

#include <string>
#include <string_view>
#include <vector>

namespace kelto::model {

// Letters and digits only, case folded and without marks; letters of other
// scripts are kept as they are.
std::string FoldedText(std::string_view utf8);

// The text with its case folded and its blanks at either end left out,
// nothing else changed (an e-mail address).
std::string CaseFolded(std::string_view utf8);

// FoldedText of the name in Latin letters, with the umlauts' spellings made
// one.
std::string LooseName(std::string_view utf8);

// The full forms a loose given name (LooseName) may be short for, itself
// first: "bob" gives "bob" and "robert"; a name not in the table, itself.
std::vector<std::string> GivenNameForms(const std::string& loose);

}  // namespace kelto::model
