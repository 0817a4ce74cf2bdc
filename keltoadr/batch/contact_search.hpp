#pragma once
// The words keltoadr query and list look people up by: every word must
// begin a word of a name part, the nickname or the organisation, or begin
// an e-mail address, case and accents folded ("mull" finds Müller, "acme"
// Acme Tools, "ann@" ann@example.org). The fields are folded as they are
// compared, a character at a time, so that a search through every contact
// folds no more of each than it takes to tell it does not match.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"
#include "model/contact_pack.hpp"

namespace kelto::keltoadr::batch {

class ContactWords {
 public:
  // The words of operands, each split at blanks; none matches everyone.
  explicit ContactWords(const std::vector<std::string>& operands);
  bool Matches(const model::ContactSearchParts& parts) const;
  bool Matches(const model::Contact& contact) const;
  // The same for a contact's words as the store keeps them
  // (model/contact_words.hpp).
  bool MatchesWords(std::string_view searchWords) const;
  // The bits every contact the words find holds in its words' pairs
  // (model::SearchPairsOf).
  std::uint64_t PairBits() const;
  bool Empty() const { return words_.empty(); }

 private:
  std::vector<std::string> words_;  // folded
};

// The parts of contact a search looks at, as views into it.
model::ContactSearchParts SearchPartsOf(const model::Contact& contact);

}  // namespace kelto::keltoadr::batch
