/*
 * Decides whether a contact is found by the words of a query. The constructor folds and splits the
 * operands once; Matches then holds them against the contact's own fields, and MatchesWords
 * against a prepared string of search words. Each query word must be found, but different words
 * may be found in different fields, so "ann acme" finds an Ann whose organisation is Acme Tools.
 */
#include "keltoadr/batch/contact_search.hpp"

#include <algorithm>

#include "model/contact_words.hpp"
#include "text/unicode_data.hpp"

namespace kelto::keltoadr::batch {
namespace {

bool IsAscii(unsigned char byte) { return byte < 0x80; }

// Whether text, folded, begins with word (folded already).
bool BeginsFolded(std::string_view text, std::string_view word) {
  while (!word.empty()) {
    if (text.empty()) return false;
    if (IsAscii(static_cast<unsigned char>(text.front()))) {  // the usual case, without a look-up
      if (model::FoldedAscii(text.front()) != word.front()) return false;
      text.remove_prefix(1);
      word.remove_prefix(1);
      continue;
    }
    std::size_t length = 0;
    const std::string_view piece = model::FoldedCharacter(text, length);
    // One character can fold to more bytes than word has left: with piece "ss" and word "s",
    // common is 1, the word is used up and the match stands. An empty piece uses up nothing of
    // word and only moves text on.
    const std::size_t common = std::min(piece.size(), word.size());
    if (piece.substr(0, common) != word.substr(0, common)) return false;
    word.remove_prefix(common);
    text.remove_prefix(length);
  }
  return true;
}

// Whether word begins one of text's words. Each word of text runs on to its
// end, so that "smith-jo" begins "Smith-Jones" as "jo" does.
bool BeginsAWord(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Looking back one byte keeps "ones" from being found inside "Jones".
    const bool starts = !model::IsSearchWordBreak(text[at]) && (at == 0 || model::IsSearchWordBreak(text[at - 1]));
    if (starts && BeginsFolded(text.substr(at), word)) return true;
  }
  return false;
}

bool Begun(const model::ContactSearchParts& parts, std::string_view word) {
  return std::any_of(parts.Emails.begin(), parts.Emails.end(),
                     [&](std::string_view email) { return BeginsFolded(email, word); }) ||
         std::any_of(parts.Texts.begin(), parts.Texts.end(),
                     [&](std::string_view text) { return BeginsAWord(text, word); });
}

}  // namespace

model::ContactSearchParts SearchPartsOf(const model::Contact& c) {
  model::ContactSearchParts parts{{c.Name.Prefix, c.Name.Given, c.Name.Additional, c.Name.Family, c.Name.Suffix,
                                   c.Name.Formatted, c.Nickname, c.Organization},
                                  {}};
  // The views point into c's strings, so c must outlive the parts and stay unchanged while they
  // are used.
  for (const model::TypedValue& email : c.Emails) parts.Emails.push_back(email.Value);
  return parts;
}

ContactWords::ContactWords(const std::vector<std::string>& operands) {
  for (const std::string& operand : operands) {
    const std::string folded = text::FoldedUtf8(operand);
    for (std::size_t at = 0; at < folded.size();) {
      const std::size_t end = std::min(folded.find_first_of(" \t", at), folded.size());
      // Skips the empty pieces between blanks: in "ann", two blanks, "mull", the search from 4
      // ends at 4 and adds nothing, and the next, from 5, adds "mull".
      if (end > at) words_.push_back(folded.substr(at, end - at));
      at = end + 1;
    }
  }
}

bool ContactWords::Matches(const model::ContactSearchParts& parts) const {
  return std::all_of(words_.begin(), words_.end(), [&](const std::string& word) { return Begun(parts, word); });
}

bool ContactWords::MatchesWords(std::string_view searchWords) const {
  return std::all_of(words_.begin(), words_.end(),
                     [&](const std::string& word) { return model::SearchWordsBegin(searchWords, word); });
}

std::uint64_t ContactWords::PairBits() const {
  std::uint64_t bits = 0;
  // A contact that lacks one of these bits cannot match, but one that has them all must still be
  // compared. Without words the result is 0, which rules nobody out.
  for (const std::string& word : words_) bits |= model::SearchPairBit(word);
  return bits;
}

bool ContactWords::Matches(const model::Contact& contact) const {
  // Without words everyone matches, so the parts need not be gathered.
  return words_.empty() || Matches(SearchPartsOf(contact));
}

}  // namespace kelto::keltoadr::batch
