/*
 * Checks the name index from its sort gaps up to adding a key, on small indexes written out by
 * hand and on random ones. Most cases build an index of key and record number pairs, run one
 * operation and compare the result, so the order among equal keys counts as much as that of
 * different ones. That order matters because lookup goes by position: which of several equal keys
 * is found, and which deleted slot is reused, follow from where the sort left them.
 */
#include "model/index.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "system/failure.hpp"

namespace kelto::model {
namespace {

// The mark takes the place of a key's first letter, so deleted keys below are written as D and the
// rest: SMITH, John becomes D + "mith, John".
const std::string D(1, DeletedMark);

Index Entries(const std::vector<std::pair<std::string, int>>& keys) {
  Index index;
  for (const auto& [key, no] : keys) index.push_back(MakeEntry(key, static_cast<std::int16_t>(no)));
  return index;
}

std::vector<int> RecordNos(const Index& index) {
  std::vector<int> nos;
  for (const auto& entry : index) nos.push_back(entry.RecordNo);
  return nos;
}

// Keys read back without their padding, so an entry made from "SMITH, " gives "SMITH,".
std::vector<std::string> Keys(const Index& index) {
  std::vector<std::string> keys;
  for (const auto& entry : index) keys.emplace_back(KeyText(entry));
  return keys;
}

// Each gap g is followed by (g - 1) / 2. For n = 100 the largest power of two is 64, giving 63,
// then 31, 15, 7, 3 and 1; a single entry gets the gap 0, which compares it only with itself.
TEST(SortGaps, RunFromOneBelowTheLargestPowerOfTwoNotAboveN) {
  const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> cases = {
      {0, {}},
      {1, {0}},
      {2, {1}},
      {3, {1}},
      {4, {3, 1}},
      {5, {3, 1}},
      {7, {3, 1}},
      {8, {7, 3, 1}},
      {100, {63, 31, 15, 7, 3, 1}},
      {32767, {16383, 8191, 4095, 2047, 1023, 511, 255, 127, 63, 31, 15, 7, 3, 1}},
  };
  for (const auto& [n, gaps] : cases) EXPECT_EQ(SortGaps(n), gaps) << "n = " << n;
}

// "MC DONALD" comes before "MCDONALD" because they first differ where one has a space and the
// other a D.
TEST(SortIndex, OrdersDeletedKeysFirstAndSpacesBeforeLetters) {
  Index index = Entries({{"SMITH, JOHN", 1},
                         {"MCDONALD, ANN", 2},
                         {D + "mith, John", 3},
                         {"MC DONALD, ANN", 4},
                         {"ADAMS, MARY", 5},
                         {D + "dams, Mary", 6},
                         {"SMITH, ", 7}});
  SortIndex(index);
  EXPECT_EQ(Keys(index), (std::vector<std::string>{D + "dams, Mary", D + "mith, John", "ADAMS, MARY", "MC DONALD, ANN",
                                                   "MCDONALD, ANN", "SMITH,", "SMITH, JOHN"}));
}

// Key fields order as their bytes do, unsigned: a difference at any of the
// 30 places decides, whatever comes after it.
TEST(KeyField, OrdersByteByByteAsUnsignedBytes) {
  const std::string base = "MCDONALD, ANN MARIE  ABCDEFGHI";
  ASSERT_EQ(base.size(), kKeyWidth);
  for (std::size_t at = 0; at < kKeyWidth; ++at) {
    for (char other : {'\x01', ' ', 'Z', '\x7F', '\x80', '\xE1', '\xFF'}) {
      std::string changed = base;
      changed[at] = other;
      // For other = 'Z' at place 0, Z is above M while the last byte, 0x01, is below I, so a
      // comparison that let later bytes weigh in would turn round.
      if (at + 1 < kKeyWidth) changed[kKeyWidth - 1] = '\x01';  // a later byte that would decide the other way
      const KeyField a(base), b(changed);
      EXPECT_EQ(a <=> b, base <=> changed) << at << " " << int(other);
      EXPECT_EQ(b <=> a, changed <=> base) << at << " " << int(other);
    }
  }
  // Short keys are padded with spaces to the field's width, so trailing spaces make no difference
  // between two fields.
  EXPECT_EQ(KeyField("SMITH") <=> KeyField("SMITH     "), std::strong_ordering::equal);
}

TEST(SortIndex, LeavesOneEntryAndAnEmptyIndexAlone) {
  Index one = Entries({{"ZED, A", 4}});
  SortIndex(one);
  EXPECT_EQ(one, Entries({{"ZED, A", 4}}));
  Index none;
  SortIndex(none);
  EXPECT_TRUE(none.empty());
}

// Gap 3 exchanges record 1 with record 4 first, which carries record 1
// behind record 3 although both have the key B: not the order a stable
// sort gives, and the one FindKey then meets.
TEST(SortIndex, ExchangesAcrossGapsSoEqualKeysEndInTheAlgorithmsOrder) {
  // Gap 3 turns B1 C2 B3 A4 into A4 C2 B3 B1; gap 1 then carries C2 past B3 and B1, leaving 4, 3,
  // 1, 2. The search probes the lower middle of the four first and so returns record 3.
  Index index = Entries({{"B", 1}, {"C", 2}, {"B", 3}, {"A", 4}});
  SortIndex(index);
  EXPECT_EQ(RecordNos(index), (std::vector<int>{4, 3, 1, 2}));
  EXPECT_EQ(FindKey(index, "B"), 3);
}

// The defining algorithm, with every pass run over the whole range.
void ReferenceSort(Index& index) {
  const std::size_t n = index.size();
  // Starts at the first power of two above n, so that the halving below yields the first gap: for
  // n = 5, 8 gives 3 and then 1. An empty index leaves gap at 1 and skips the sort.
  std::size_t gap = 1;
  while (gap <= n) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    bool sorted;
    do {
      sorted = true;
      for (std::size_t i = 0; i + gap < n; ++i) {
        // The comparison must stay strict: exchanging equal keys would keep clearing sorted, and
        // the passes would never end.
        if (index[i].Key > index[i + gap].Key) {
          std::swap(index[i], index[i + gap]);
          sorted = false;
        }
      }
    } while (!sorted);
  }
}

TEST(SortIndex, MakesExactlyTheExchangesOfFullPasses) {
  // The fixed seed gives the same keys on each run, so a failure can be repeated.
  std::mt19937 random(20240613);
  for (std::size_t n : {2u, 3u, 5u, 17u, 64u, 100u, 257u, 1000u}) {
    Index index;
    for (std::size_t i = 1; i <= n; ++i) {
      // Few distinct keys, so that equal keys are common.
      std::string key = std::string(1, static_cast<char>('A' + random() % 6)) + ", " + char('A' + random() % 3);
      index.push_back(MakeEntry(key, static_cast<std::int16_t>(i)));
    }
    Index expected = index;
    ReferenceSort(expected);
    SortIndex(index);
    EXPECT_EQ(index, expected) << "n = " << n;
  }
}

// Squeezing drops every space, trimming only the outer ones, and both raise a to z while bytes
// such as 0x82 stay as they are. The deleted form trims first, then puts the mark over the first
// letter and keeps the case of the rest.
TEST(KeyForms, FollowTheirOwnTrimmingAndCaseRules) {
  struct Case {
    std::string last, first, squeezed, trimmed, deleted;
  };
  const std::vector<Case> cases = {
      {"Mc Donald      ", "Ann Marie ", "MCDONALD, ANNMARIE", "MC DONALD, ANN MARIE", D + "c Donald, Ann Marie"},
      {"Smith          ", "John      ", "SMITH, JOHN", "SMITH, JOHN", D + "mith, John"},
      {"  smith        ", " john     ", "SMITH, JOHN", "SMITH, JOHN", D + "smith, john"},
      {"van der berg", "mary-jo", "VANDERBERG, MARY-JO", "VAN DER BERG, MARY-JO", D + "an der berg, mary-jo"},
      {"Smith", "", "SMITH, ", "SMITH, ", D + "mith, "},
      {"\x82t\x82", "\x94z", "\x82T\x82, \x94Z", "\x82T\x82, \x94Z", D + "t\x82, \x94z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SqueezedKey(c.last, c.first), c.squeezed) << c.last << "|" << c.first;
    EXPECT_EQ(TrimmedKey(c.last, c.first), c.trimmed) << c.last << "|" << c.first;
    EXPECT_EQ(DeletedKey(c.last, c.first), c.deleted) << c.last << "|" << c.first;
  }
  EXPECT_EQ(SqueezeName(" a\tb  c "), "A\tBC");  // only spaces go
}

// A miss gives 0, which is free for this because record numbers start at 1. The sought key is not
// trimmed: "SMITH, " misses its own entry, whose stored key has lost the trailing space.
TEST(FindKey, FindsOnlyWholeUnpaddedKeys) {
  Index index = Entries({{D + "mith, John", 6},
                         {"ADAMS, MARY", 3},
                         {"MC DONALD, ANN", 1},
                         {"MCDONALD, ANN", 2},
                         {"SMITH, ", 5},
                         {"SMITH, JOHN", 4}});
  const std::vector<std::pair<std::string, int>> cases = {
      {"ADAMS, MARY", 3}, {"MC DONALD, ANN", 1}, {"MCDONALD, ANN", 2}, {"SMITH, JOHN", 4}, {D + "mith, John", 6},
      {"JONES, AL", 0},   {"SMITH", 0},          {"SMITH, JOHN ", 0},  {"SMITH, ", 0},     {"", 0},
      {"ZZZ, Z", 0},
  };
  for (const auto& [key, no] : cases) EXPECT_EQ(FindKey(index, key), no) << "key \"" << key << "\"";
  EXPECT_EQ(FindKey(Index{}, "SMITH, JOHN"), 0);
}

TEST(FindKey, MeetsTheMiddleOfEqualKeysFirst) {
  Index index = Entries({{"A", 1}, {"B", 2}, {"B", 3}, {"B", 4}, {"C", 5}});
  EXPECT_EQ(FindKey(index, "B"), 3);
  Index two = Entries({{"B", 7}, {"B", 8}});
  EXPECT_EQ(FindKey(two, "B"), 7);
}

// The new key is written into the first deleted entry where it stands, without sorting, so the
// index is out of order until the caller places it. With no deleted entry the answer is 0 and
// nothing changes.
TEST(FindDeletedSlot, HandsOutTheSlotOfTheSmallestDeletedKey) {
  Index index = Entries({{D + "dams, Mary", 9}, {D + "mith, John", 5}, {"BROWN, AL", 1}});
  EXPECT_EQ(FindDeletedSlot(index, "NEW, KEY"), 9);
  EXPECT_EQ(index, Entries({{"NEW, KEY", 9}, {D + "mith, John", 5}, {"BROWN, AL", 1}}));

  Index live = Entries({{"BROWN, AL", 1}});
  EXPECT_EQ(FindDeletedSlot(live, "NEW, KEY"), 0);
  EXPECT_EQ(live, Entries({{"BROWN, AL", 1}}));
}

// Slot 0 means a new record, numbered one above the current size; any other slot already holds its
// key, so the index is only put back in order and does not grow.
TEST(InsertKey, AppendsTheNewRecordNumberOrSortsAReusedSlot) {
  Index index;
  InsertKey(index, "SMITH, JOHN", 0);
  EXPECT_EQ(index, Entries({{"SMITH, JOHN", 1}}));

  InsertKey(index, "ADAMS, MARY", 0);
  EXPECT_EQ(index, Entries({{"ADAMS, MARY", 2}, {"SMITH, JOHN", 1}}));

  index[1] = MakeEntry(D + "mith, John", 1);
  SortIndex(index);
  std::int16_t slot = FindDeletedSlot(index, "YOUNG, AMY");
  ASSERT_EQ(slot, 1);
  InsertKey(index, "YOUNG, AMY", slot);
  EXPECT_EQ(index, Entries({{"ADAMS, MARY", 2}, {"YOUNG, AMY", 1}}));
}

// A record number is a signed 16-bit value, so the add must fail before the index grows past 32767
// entries.
TEST(InsertKey, RefusesRecord32768) {
  Index index(kMaxRecords, MakeEntry("A", 1));
  EXPECT_THROW(InsertKey(index, "B", 0), sys::Failure);
  EXPECT_EQ(index.size(), static_cast<std::size_t>(kMaxRecords));
}

}  // namespace
}  // namespace kelto::model
