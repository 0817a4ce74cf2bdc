#pragma once
// Which index entries the Records Search lists for a typed name: those whose
// key begins, case-folded (text/cp437_case.hpp), with the name case-folded,
// blanks and all (so "SMITH " does not find "SMITH, JOHN"). An empty name matches every entry,
// a name longer than a key none, and the entry of a deleted record is never
// listed. The search screen and the batch labels both choose by this rule.

#include <string>
#include <string_view>

#include "model/index.hpp"

namespace kelto::model {

class NameMatch {
 public:
  explicit NameMatch(std::string_view typed);
  bool operator()(const IndexEntry& entry) const;

 private:
  std::string name_;  // case-folded, blanks kept
};

// Every entry that matches, in index order, with IndexPos its position.
Index MatchingEntries(const Index& index, std::string_view typed);

}  // namespace kelto::model
