#include "model/name_match.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelto::model {
namespace {

const std::string D(1, DeletedMark);

// A sorted index: two deleted entries first (code 20 sorts before letters),
// two live entries with the same key, a key of the full 30 characters, and
// one beginning with a letter beyond ASCII.
Index Sample() {
  Index index;
  std::vector<std::pair<std::string, int>> keys = {{D + "MITH, ANN", 9},
                                                   {D + "ONES, BOB", 4},
                                                   {"JONES, AL", 2},
                                                   {"SMITH, JOHN", 3},
                                                   {"SMITH, JOHN", 7},
                                                   {"SMITHERS, AL", 1},
                                                   {"SMYTH, EVE", 5},
                                                   {"WOLFESCHLEGELSTEINHAUSEN, ABCD", 6},
                                                   {"\x9a"
                                                    "BEL, ANN",
                                                    8}};  // \x9a: code page 437 Ü
  for (const auto& [key, no] : keys) index.push_back(MakeEntry(key, static_cast<std::int16_t>(no)));
  return index;
}

struct Case {
  std::string typed;
  std::vector<std::pair<int, int>> listed;  // (RecordNo, IndexPos) in list order
};

TEST(NameMatchTest, ListsTheLiveEntriesWhoseKeyBeginsWithTheTypedName) {
  const std::vector<Case> cases = {
      {"sm", {{3, 4}, {7, 5}, {1, 6}, {5, 7}}},
      {"SMITH", {{3, 4}, {7, 5}, {1, 6}}},
      {"smith, j", {{3, 4}, {7, 5}}},                                  // equal keys: both, in index order
      {"SMITH ", {}},                                                  // blanks count
      {"", {{2, 3}, {3, 4}, {7, 5}, {1, 6}, {5, 7}, {6, 8}, {8, 9}}},  // every live entry
      {D, {}},                                                         // a deleted entry never
      {D + "MITH", {}},
      {"smith, john ", {{3, 4}, {7, 5}}},            // the key's padding is part of it
      {"WOLFESCHLEGELSTEINHAUSEN, ABCD", {{6, 8}}},  // all 30 characters
      {"WOLFESCHLEGELSTEINHAUSEN, ABCD ", {}},       // 31: longer than a key
      {"WOLFESCHLEGELSTEINHAUSEN, ABCDE", {}},
      {"x", {}},
      {"\x81"
       "bel",
       {{8, 9}}},  // ü finds Ü, as a finds A
  };
  const Index index = Sample();
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> listed;
    for (const IndexEntry& e : MatchingEntries(index, c.typed)) listed.emplace_back(e.RecordNo, e.IndexPos);
    EXPECT_EQ(listed, c.listed) << "typed \"" << c.typed << "\"";
  }
}

}  // namespace
}  // namespace kelto::model
