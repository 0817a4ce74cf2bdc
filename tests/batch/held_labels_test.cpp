// Labels held packed come back as they were added, across the chunks they
// are packed in, whatever bytes their lines hold.

#include "keltoadr/batch/held_labels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelto::keltoadr::batch {
namespace {

void ExpectSame(const LabelText& got, const LabelText& want) {
  EXPECT_EQ(got.Who, want.Who);
  EXPECT_EQ(got.Lines, want.Lines);
  EXPECT_EQ(got.Cp437, want.Cp437);
  EXPECT_EQ(got.PostalCode, want.PostalCode);
  EXPECT_EQ(got.Country, want.Country);
}

TEST(HeldLabelsTest, EachLabelComesBackWholeAcrossChunks) {
  std::vector<LabelText> added = {
      {"Ann Lee", {"Ann Lee", "1 Elm St", "Troy NY 12180"}, false, "12180", "US"},
      // Code page 437 with a NUL, a CR and trailing blanks; an empty line.
      {"Bo", {std::string("B\0o  ", 5), "", "7 Pine\rAve\b"}, true, "", ""},
      {"", {}, false, "", ""},
      // Larger than a chunk on its own.
      {"Long", {std::string(70000, 'x'), "y"}, false, "SW1A 1AA", "GB"},
  };
  HeldLabels held;
  std::vector<LabelText> want;
  for (int round = 0; round < 400; ++round) {
    for (const LabelText& label : added) {
      LabelText numbered = label;
      numbered.Who += std::to_string(round);
      held.Add(numbered, "KEY" + std::to_string(round));
      want.push_back(numbered);
    }
  }
  ASSERT_EQ(held.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(held.At(i), want[i]);
    EXPECT_EQ(held.NameKeyAt(i), "KEY" + std::to_string(i / added.size()));
    EXPECT_EQ(held.PostalCodeAt(i), want[i].PostalCode);
    EXPECT_EQ(held.CountryAt(i), want[i].Country);
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch
