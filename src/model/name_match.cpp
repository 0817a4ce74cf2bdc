/*
 * Folds the typed name once, when NameMatch is made, then compares it with the folded start of a
 * key cut to the same length.
 */
#include "model/name_match.hpp"

#include "text/cp437_case.hpp"

namespace kelto::model {

NameMatch::NameMatch(std::string_view typed) : name_(text::Cp437CaseFold(typed)) {}

bool NameMatch::operator()(const IndexEntry& entry) const {
  if (name_.size() > kKeyWidth || IsDeletedKey(entry.Key)) return false;
  return text::Cp437CaseFold(entry.Key.View().substr(0, name_.size())) == name_;
}

Index MatchingEntries(const Index& index, std::string_view typed) {
  const NameMatch matches(typed);
  Index found;
  for (std::size_t p = 0; p < index.size(); ++p) {
    if (!matches(index[p])) continue;
    found.push_back(index[p]);
    // Positions count from 1: the entry at p = 0 gets 1.
    found.back().IndexPos = static_cast<std::int16_t>(p + 1);
  }
  return found;
}

}  // namespace kelto::model
