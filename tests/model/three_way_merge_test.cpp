// The three-way merge of a contact: each case is what the base, this side
// and the server hold, and what the merge must give.

#include "model/three_way_merge.hpp"

#include <gtest/gtest.h>

namespace kelto::model {
namespace {

// Builds one side of a merge. The Uid and name are the same in every contact, so the three sides
// can differ only in note, phones and title. Each phone gets the one type "cell", which leaves its
// value as the only thing that tells two phones apart.
Contact With(std::string note, std::vector<std::string> phones = {}, std::string title = "") {
  Contact c;
  c.Uid = "u-1";
  c.Name.Given = "Pat";
  c.Name.Family = "Person";
  c.Note = std::move(note);
  c.Title = std::move(title);
  for (std::string& phone : phones) c.Phones.push_back({std::move(phone), {"cell"}});
  return c;
}

// Drops the types but keeps the order, so a comparison with the result also fails when the merge
// puts the right phones in the wrong places.
std::vector<std::string> PhonesOf(const Contact& c) {
  std::vector<std::string> values;
  for (const TypedValue& phone : c.Phones) values.push_back(phone.Value);
  return values;
}

// One row of the note table. A null lost means the merge must report nothing, which is not the
// same as an empty string: that would stand for a lost value that is empty.
struct OneValued {
  const char* name;
  const char* base;
  const char* local;
  const char* remote;
  MergeWinner prefer;
  const char* merged;
  const char* lost;  // nullptr: no conflict
};

class MergeOneValued : public ::testing::TestWithParam<OneValued> {};

// The three notes are merged and the result is checked in three places: the note itself, the
// reported conflict and the lost values stored in the contact.
TEST_P(MergeOneValued, TakesTheChangedSideAndKeepsTheLoserLocally) {
  const OneValued& c = GetParam();
  const MergedContact merged = MergeThreeWays(With(c.base), With(c.local), With(c.remote), c.prefer);
  EXPECT_EQ(merged.Person.Note, c.merged);
  if (!c.lost) {
    EXPECT_TRUE(merged.Conflicts.empty());
    EXPECT_TRUE(LostValues(merged.Person).empty());
    return;
  }
  // An assertion that ends the test here, since the next line reads the first conflict and would
  // run past an empty list.
  ASSERT_EQ(merged.Conflicts.size(), 1u);
  // For ServerWins, "mine" against "theirs" gives the conflict NOTE, "theirs", "mine", and the
  // contact carries "X-KELTO-LOST;PART=NOTE:mine".
  EXPECT_EQ(merged.Conflicts[0], (MergeConflict{"NOTE", c.merged, c.lost}));
  EXPECT_EQ(LostValues(merged.Person), std::vector<std::string>{std::string("X-KELTO-LOST;PART=NOTE:") + c.lost});
  // What is sent and compared leaves the lost value out.
  EXPECT_EQ(WithoutLostValues(merged.Person), With(c.merged));
}

// An empty note counts as a change like any other: ClearedHere ends empty without a conflict, and
// in ClearedThereChangedHere the server's empty note wins while "mine" is kept as lost. The last
// argument names each case after its row, so names must be unique and hold only characters a test
// name may have.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOneValued,
    ::testing::Values(OneValued{"NoChange", "a", "a", "a", MergeWinner::Remote, "a", nullptr},
                      OneValued{"HereOnly", "a", "mine", "a", MergeWinner::Remote, "mine", nullptr},
                      OneValued{"ThereOnly", "a", "a", "theirs", MergeWinner::Remote, "theirs", nullptr},
                      OneValued{"BothAlike", "a", "same", "same", MergeWinner::Remote, "same", nullptr},
                      OneValued{"ServerWins", "a", "mine", "theirs", MergeWinner::Remote, "theirs", "mine"},
                      OneValued{"LocalPreferred", "a", "mine", "theirs", MergeWinner::Local, "mine", "theirs"},
                      OneValued{"ClearedHere", "a", "", "a", MergeWinner::Remote, "", nullptr},
                      OneValued{"ClearedThereChangedHere", "a", "mine", "", MergeWinner::Remote, "", "mine"}),
    [](const ::testing::TestParamInfo<OneValued>& each) { return std::string(each.param.name); });

struct Listed {
  const char* name;
  std::vector<std::string> base, local, remote, merged;
};

class MergeLists : public ::testing::TestWithParam<Listed> {};

// Additions and removals alone must never give a conflict, so the preferred side is fixed here and
// is not part of the row.
TEST_P(MergeLists, KeepWhatEitherSideAddedAndDropWhatEitherRemoved) {
  const Listed& c = GetParam();
  const MergedContact merged =
      MergeThreeWays(With("n", c.base), With("n", c.local), With("n", c.remote), MergeWinner::Remote);
  EXPECT_EQ(PhonesOf(merged.Person), c.merged);
  EXPECT_TRUE(merged.Conflicts.empty());
}

// The order is part of what is expected: in AddedBothSides the server's list "1", "3" comes first
// and the local addition "2" follows it. In RemovedThereAddedHere "1" goes, "2" stays and "4" is
// appended.
INSTANTIATE_TEST_SUITE_P(Cases, MergeLists,
                         ::testing::Values(Listed{"AddedBothSides", {"1"}, {"1", "2"}, {"1", "3"}, {"1", "3", "2"}},
                                           Listed{"RemovedHere", {"1", "2"}, {"2"}, {"1", "2"}, {"2"}},
                                           Listed{"RemovedThere", {"1", "2"}, {"1", "2"}, {"1"}, {"1"}},
                                           Listed{
                                               "RemovedThereAddedHere", {"1", "2"}, {"1", "2", "4"}, {"2"}, {"2", "4"}},
                                           Listed{"SameAddedBoth", {}, {"5"}, {"5"}, {"5"}}),
                         [](const ::testing::TestParamInfo<Listed>& each) { return std::string(each.param.name); });

// A row with a conflict must list the contested phone last in merged, because the test takes the
// kept value from there.
struct Replaced {
  const char* name;
  std::vector<std::string> base, local, remote;
  MergeWinner prefer;
  std::vector<std::string> merged;
  const char* lost;  // nullptr: no conflict
};

class MergeReplacedItems : public ::testing::TestWithParam<Replaced> {};

// An item both sides changed in place is one value changed twice, not two
// values: the preferred side's stays, the other is kept as a lost value.
TEST_P(MergeReplacedItems, AreAConflictWhereTheirPlacesLineUp) {
  const Replaced& c = GetParam();
  const MergedContact merged = MergeThreeWays(With("n", c.base), With("n", c.local), With("n", c.remote), c.prefer);
  EXPECT_EQ(PhonesOf(merged.Person), c.merged);
  if (!c.lost) {
    EXPECT_TRUE(merged.Conflicts.empty());
    EXPECT_TRUE(LostValues(merged.Person).empty());
    return;
  }
  ASSERT_EQ(merged.Conflicts.size(), 1u);
  // For SecondOfTwo the last merged phone is "5", so the conflict expected is TEL, "5", "4".
  EXPECT_EQ(merged.Conflicts[0], (MergeConflict{"TEL", c.merged[c.merged.size() - 1], c.lost}));
  EXPECT_EQ(LostValues(merged.Person), std::vector<std::string>{std::string("X-KELTO-LOST;PART=TEL:") + c.lost});
}

// The last two rows mark where a conflict ends. In RemovedThere the server only dropped "2", so
// its local replacement "4" stays unopposed. In PlacesApart "3" and "5" do not stand in the same
// place, so both are kept, the server's first, while "1", removed here, goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeReplacedItems,
    ::testing::Values(Replaced{"ServerWins", {"1"}, {"2"}, {"3"}, MergeWinner::Remote, {"3"}, "2"},
                      Replaced{"LocalPreferred", {"1"}, {"2"}, {"3"}, MergeWinner::Local, {"2"}, "3"},
                      Replaced{"SecondOfTwo", {"1", "2"}, {"1", "4"}, {"1", "5"}, MergeWinner::Remote, {"1", "5"}, "4"},
                      Replaced{"BothAlike", {"1"}, {"2"}, {"2"}, MergeWinner::Remote, {"2"}, nullptr},
                      Replaced{"RemovedThere", {"1", "2"}, {"1", "4"}, {"1"}, MergeWinner::Remote, {"1", "4"}, nullptr},
                      Replaced{"PlacesApart", {"1", "2"}, {"3"}, {"1", "5"}, MergeWinner::Remote, {"5", "3"}, nullptr}),
    [](const ::testing::TestParamInfo<Replaced>& each) { return std::string(each.param.name); });

// The part is the property's name up to its first parameter, without "TYPE=work". Lost values are
// stored among the other properties too, so they are taken out before the list is compared.
TEST(MergeThreeWays, AReplacedPropertyOfAnotherProgramIsNamedByItsOwnName) {
  Contact base = With("n"), local = With("n"), remote = With("n");
  base.OtherProperties = {"X-SKYPE;TYPE=work:ann.old"};
  local.OtherProperties = {"X-SKYPE;TYPE=work:ann.here"};
  remote.OtherProperties = {"X-SKYPE;TYPE=work:ann.there"};
  const MergedContact merged = MergeThreeWays(base, local, remote, MergeWinner::Remote);
  ASSERT_EQ(merged.Conflicts.size(), 1u);
  EXPECT_EQ(merged.Conflicts[0].Part, "X-SKYPE");
  EXPECT_EQ(WithoutLostValues(merged.Person).OtherProperties, std::vector<std::string>{"X-SKYPE;TYPE=work:ann.there"});
}

// Title conflicts are reported before note conflicts, and the new lost values stand ahead of the
// one the local contact already had. That older one is on the local side only, yet it survives and
// adds no third conflict.
TEST(MergeThreeWays, ConflictsOfDifferentPartsAreEachReportedAndEarlierLostValuesStay) {
  Contact local = With("mine", {}, "Boss");
  local.OtherProperties.push_back("X-KELTO-LOST;PART=ORG:Old Corp");
  const MergedContact merged =
      MergeThreeWays(With("a", {}, "Clerk"), local, With("theirs", {}, "Chief"), MergeWinner::Remote);
  ASSERT_EQ(merged.Conflicts.size(), 2u);
  EXPECT_EQ(merged.Conflicts[0].Part, "TITLE");
  EXPECT_EQ(merged.Conflicts[1].Part, "NOTE");
  EXPECT_EQ(merged.Person.Title, "Chief");
  EXPECT_EQ(LostValues(merged.Person),
            (std::vector<std::string>{"X-KELTO-LOST;PART=TITLE:Boss", "X-KELTO-LOST;PART=NOTE:mine",
                                      "X-KELTO-LOST;PART=ORG:Old Corp"}));
}

// The line break inside the losing note becomes a space, so "one\ntwo" is stored as "one two" and
// the property stays a single line.
TEST(MergeThreeWays, ALostValueOfManyLinesIsKeptOnOne) {
  const MergedContact merged = MergeThreeWays(With("a"), With("one\ntwo"), With("b"), MergeWinner::Remote);
  EXPECT_EQ(LostValues(merged.Person), std::vector<std::string>{"X-KELTO-LOST;PART=NOTE:one two"});
}

}  // namespace
}  // namespace kelto::model
