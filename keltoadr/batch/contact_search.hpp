#pragma once
// The words keltoadr query and list look people up by: every word must
// begin a word of a name part, the nickname or the organisation, or begin
// an e-mail address, case and accents folded ("mull" finds Müller, "acme"
// Acme Tools, "ann@" ann@example.org).

#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

class ContactWords {
 public:
  // The words of operands, each split at blanks; none matches everyone.
  explicit ContactWords(const std::vector<std::string>& operands);
  bool Matches(const model::Contact& contact) const;

 private:
  std::vector<std::string> words_;  // folded
};

// text as the search compares it: ASCII lower-cased at once, anything else
// through text::FoldedUtf8.
std::string SearchFolded(std::string_view text);

}  // namespace kelto::keltoadr::batch
