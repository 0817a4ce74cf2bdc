#include "model/index_resort.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kelto::model {
namespace {

// Keys from a small alphabet, so that most keys occur many times, and about
// a third of them deleted, so that the order among the deleted entries (the
// slot the next add reuses) is exercised as much as that of live ones. A
// wider alphabet makes equal keys rare, as in most address files.
class RandomKeys {
 public:
  explicit RandomKeys(std::uint32_t seed, std::size_t letters = 4) : random_(seed), letters_(letters) {}

  std::string Key() {
    std::string key;
    if (Below(3) == 0) key += DeletedMark;
    key += static_cast<char>('A' + Below(letters_));
    if (Below(2) == 0) key += static_cast<char>('a' + Below(letters_ - 1));
    if (letters_ > 4) key += static_cast<char>('a' + Below(letters_));
    key += ", ";
    key += static_cast<char>('A' + Below(3));
    return key;
  }
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  // An index of n entries for records 1 to n in SortIndex's order.
  Index Sorted(std::size_t n) {
    Index index;
    for (std::size_t i = 1; i <= n; ++i) index.push_back(MakeEntry(Key(), static_cast<std::int16_t>(i)));
    SortIndex(index);
    return index;
  }

 private:
  std::mt19937 random_;
  std::size_t letters_;
};

// The changes the program makes to a sorted index, each given the position
// it touched.
enum class Change { Rekey, Delete, Append, ReuseSlot };

std::size_t Apply(Change change, Index& index, RandomKeys& keys) {
  const std::string key = keys.Key();
  switch (change) {
    case Change::Rekey: break;
    case Change::Delete:
      if (!index.empty()) {
        std::size_t at = keys.Below(index.size());
        index[at].Key = std::string(1, DeletedMark) + std::string(KeyText(index[at])).substr(1);
        return at;
      }
      break;
    case Change::Append:
      index.push_back(MakeEntry(key, static_cast<std::int16_t>(index.size() + 1)));
      return index.size() - 1;
    case Change::ReuseSlot:
      for (std::size_t at = 0; at < index.size(); ++at) {
        if (IsDeletedKey(index[at].Key)) {
          FindDeletedSlot(index, key);
          return at;
        }
      }
      break;
  }
  if (index.empty()) index.push_back(MakeEntry(key, 1));
  std::size_t at = keys.Below(index.size());
  index[at].Key = key;
  return at;
}

// The property itself: for thousands of random indexes, each change the
// program makes, placed by SortChanged, gives whole entries in exactly the
// positions SortIndex gives them, so FindKey and FindDeletedSlot answer
// the same after either.
TEST(SortChanged, GivesSortIndexsOrderAfterEachKindOfChange) {
  struct Case {
    Change change;
    std::uint32_t seed;
    std::size_t letters;
    std::size_t maxSize;
    int rounds;
  };
  const std::vector<Case> cases = {
      {Change::Rekey, 1, 4, 40, 3000},       {Change::Rekey, 2, 4, 600, 1000},
      {Change::Rekey, 3, 26, 600, 1000},     {Change::Delete, 4, 4, 40, 3000},
      {Change::Delete, 5, 4, 600, 1000},     {Change::Delete, 6, 26, 600, 1000},
      {Change::Append, 7, 4, 40, 3000},      {Change::Append, 8, 4, 600, 1000},
      {Change::Append, 9, 26, 600, 1000},    {Change::ReuseSlot, 10, 4, 40, 3000},
      {Change::ReuseSlot, 11, 4, 600, 1000}, {Change::ReuseSlot, 12, 26, 600, 1000},
  };
  for (const Case& c : cases) {
    RandomKeys keys(c.seed, c.letters);
    int differ = 0;
    for (int round = 0; round < c.rounds && differ < 3; ++round) {
      Index changed = keys.Sorted(keys.Below(c.maxSize + 1));
      const std::size_t at = Apply(c.change, changed, keys);
      Index expected = changed;
      SortIndex(expected);
      Index placed = changed;
      SortChanged(placed, at);
      if (placed != expected) ++differ;
      EXPECT_EQ(placed, expected) << "seed " << c.seed << " round " << round << " size " << changed.size()
                                  << " changed at " << at;
      EXPECT_EQ(FindDeletedSlot(placed, "NEW, KEY"), FindDeletedSlot(expected, "NEW, KEY"));
    }
  }
}

// The entry at `at` of base given key and placed by SortChanged: the
// index SortIndex makes of it.
void ExpectPlacedAsSorted(const Index& base, std::size_t at, const std::string& key) {
  Index placed = base;
  placed[at].Key = key;
  Index expected = placed;
  SortIndex(expected);
  SortChanged(placed, at);
  EXPECT_EQ(placed, expected) << "at " << at << " key " << key;
}

// Keys all different, where every change is placed by moving the entries
// between its old and new place: the entry lands exactly where the sort
// puts it, from either end to the other and to where it was.
TEST(SortChanged, MovesAnEntryAcrossDistinctKeys) {
  Index base;
  for (int i = 0; i < 26; ++i)
    base.push_back(MakeEntry(std::string(1, static_cast<char>('B' + i)) + "0", static_cast<std::int16_t>(i + 1)));
  for (std::size_t at = 0; at < base.size(); ++at) {
    for (const std::string& key : std::vector<std::string>{"A", "B", "M1", "Z", "[", std::string(1, DeletedMark) + "x"})
      ExpectPlacedAsSorted(base, at, key);
  }
}

// A run of changes, each placed on the index the last one left, as a
// keltoadr session makes them: no drift builds up from one to the next.
TEST(SortChanged, KeepsSortIndexsOrderOverARunOfChanges) {
  for (std::uint32_t seed : {11u, 12u, 13u}) {
    RandomKeys keys(seed);
    Index placed = keys.Sorted(200 * seed);
    Index expected = placed;
    for (int step = 0; step < 400; ++step) {
      const auto change = static_cast<Change>(keys.Below(4));
      const std::size_t at = Apply(change, placed, keys);
      expected = placed;
      SortIndex(expected);
      SortChanged(placed, at);
      ASSERT_EQ(placed, expected) << "seed " << seed << " step " << step;
    }
  }
}

// Where the premise does not hold (entries other than the changed one out
// of order, or a position past the end) the result is still SortIndex's.
TEST(SortChanged, SortsWholeWhereTheRestIsNotInOrder) {
  RandomKeys keys(31);
  for (int round = 0; round < 500; ++round) {
    Index unsorted;
    const std::size_t n = 2 + keys.Below(100);
    for (std::size_t i = 1; i <= n; ++i) unsorted.push_back(MakeEntry(keys.Key(), static_cast<std::int16_t>(i)));
    Index expected = unsorted;
    SortIndex(expected);
    SortChanged(unsorted, keys.Below(n));
    ASSERT_EQ(unsorted, expected) << "round " << round;
  }
  Index index = keys.Sorted(50);
  index[3].Key = "ZZZ, Z";
  Index expected = index;
  SortIndex(expected);
  SortChanged(index, 50);
  EXPECT_EQ(index, expected);
}

// At the database's full size: equal keys by the thousand, or (26
// letters) few.
TEST(SortChanged, GivesSortIndexsOrderAtFullSize) {
  for (std::size_t letters : {4u, 26u}) {
    RandomKeys keys(41, letters);
    const Index base = keys.Sorted(static_cast<std::size_t>(kMaxRecords) - 1);
    for (int round = 0; round < 12; ++round) {
      Index changed = base;
      const std::size_t at = Apply(static_cast<Change>(round % 4), changed, keys);
      Index expected = changed;
      SortIndex(expected);
      SortChanged(changed, at);
      ASSERT_EQ(changed, expected) << "letters " << letters << " round " << round;
    }
  }
}

// An add into the first deleted slot of a full index given the largest key,
// and a delete of the last entry: each crosses every entry, past
// thousands of equal keys, the placing's worst case.
TEST(SortChanged, CrossesTheWholeFullIndexAmongEqualKeys) {
  RandomKeys keys(43);
  const Index base = keys.Sorted(static_cast<std::size_t>(kMaxRecords));
  const std::string deleted = std::string(1, DeletedMark) + "Ab, A";
  const std::pair<std::size_t, std::string> moves[] = {
      {0, "ZZZ, Z"}, {base.size() - 1, deleted}, {base.size() / 2, deleted}, {base.size() / 2, "ZZZ, Z"}, {0, "B, B"}};
  for (const auto& [at, key] : moves) ExpectPlacedAsSorted(base, at, key);
}

TEST(RekeyEntry, GivesTheKeyAndPlacesTheEntry) {
  Index index = {MakeEntry("ADAMS, AL", 3), MakeEntry("BROWN, BO", 1), MakeEntry("CLARK, CY", 2)};
  RekeyEntry(index, 0, "DAVIS, DI");
  EXPECT_EQ(index, (Index{MakeEntry("BROWN, BO", 1), MakeEntry("CLARK, CY", 2), MakeEntry("DAVIS, DI", 3)}));
  EXPECT_THROW(RekeyEntry(index, 3, "X"), std::out_of_range);
}

}  // namespace
}  // namespace kelto::model
