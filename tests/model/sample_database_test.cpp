// The generated databases the benchmarks run on, checked against the
// program's own reading of them.

#include "tools/sample_database.hpp"

#include <gtest/gtest.h>

#include <set>

#include "model/open_database.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

TEST(SampleDatabase, IsTheSameForTheSameSeedWithSomeRecordsDeleted) {
  auto a = sample::Records({.records = 3000, .seed = 5});
  EXPECT_EQ(a, sample::Records({.records = 3000, .seed = 5}));
  EXPECT_NE(a, sample::Records({.records = 3000, .seed = 6}));
  std::set<std::string> live;
  int deleted = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // RecordNo counts from 1, so the record at index 0 is slot 1; deleted records keep their
    // number and their place.
    EXPECT_EQ(a[i].RecordNo, static_cast<int>(i + 1));
    // insert gives false for a key already present, so two live records with one squeezed key fail
    // here. Deleted records stay out of the set, since their keys may repeat.
    if (IsDeleted(a[i]))
      ++deleted;
    else
      EXPECT_TRUE(live.insert(SqueezedKey(a[i].LastName, a[i].FirstName)).second) << a[i].LastName;
  }
  EXPECT_GT(deleted, 75);  // about 5 %
  EXPECT_LT(deleted, 225);
}

class SampleDatabaseFiles : public ::testing::Test {
 protected:
  test::WorkDir dir;
};

TEST_F(SampleDatabaseFiles, ItsIndexIsTheOneARebuildWrites) {
  auto records = sample::Records({.records = 3000, .seed = 9});
  sample::WriteDatabase(".", records, true);
  // Read before RebuildIndex writes the same file; afterwards the generator's own bytes would be
  // gone and nothing left to compare.
  const std::string written = test::ReadFile(kIndexFile);
  DatabaseFiles db;
  OpenDatabase(db);  // trusted: no MissingIndex
  EXPECT_EQ(db.RecordCount(), 3000);
  RebuildIndex(db);
  EXPECT_EQ(test::ReadFile(kIndexFile), written);
}

}  // namespace
}  // namespace kelto::model
