// The full load check of names.ndx against names.dat, at a small size and
// at a size where the records span many of the reader's blocks.

#include "model/index_check.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "model/open_database.hpp"
#include "model/work_dir.hpp"
#include "tools/sample_database.hpp"

namespace kelto::model {
namespace {

class IndexCheckTest : public ::testing::Test {
 protected:
  // Sample records (some deleted, some names with blanks inside) and the
  // index a rebuild writes for them.
  static void WriteSample(int records) {
    sample::WriteDatabase(".", sample::Records({.records = records, .seed = 3}), true);
  }
  // The record number on line n (from 0) of names.ndx.
  static int RecordOnLine(int n) {
    std::string index = test::ReadFile(kIndexFile);
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = index.find('\n', start) + 1;
    const std::size_t comma = index.rfind(',', index.find('\r', start));
    return std::stoi(index.substr(comma + 1));
  }
  std::string LoadProblem() {
    DatabaseFiles db;
    try {
      OpenDatabase(db);
    } catch (const MissingIndex& missing) {
      return missing.Message();
    }
    return db.Index.size() == static_cast<std::size_t>(db.RecordCount()) ? "" : "entries missing";
  }

  test::WorkDir dir;
};

// A first name changed in names.dat after the save, as a crash between an
// edit's write and the next save leaves it: the entry on that line no
// longer fits. Wherever the line falls (the first, either side of a block
// of 512 records, the middle, the last), the load refuses the index.
TEST_F(IndexCheckTest, TrustsAWholeIndexAndRefusesOneStaleEntryWhereverItIs) {
  for (int records : {1000, 8096}) {
    SCOPED_TRACE(records);
    WriteSample(records);
    EXPECT_EQ(LoadProblem(), "");
    const std::string names = test::ReadFile(kNamesFile);
    for (int line : {0, 511, 512, records / 2, records - 1}) {
      SCOPED_TRACE(line);
      std::string changed = names;
      changed[static_cast<std::size_t>(RecordOnLine(line) - 1) * kRecordSize] = '#';  // the first name's first byte
      test::WriteFile(kNamesFile, changed);
      EXPECT_EQ(LoadProblem(), "Index disagrees with records");
    }
    test::WriteFile(kNamesFile, names);
    EXPECT_EQ(LoadProblem(), "");
  }
}

// names.dat cut short by another program (it should not, but may) while
// it is open: the check says the index does not fit, and the process goes
// on, to rebuild from what is left.
TEST_F(IndexCheckTest, ANamesFileCutShortUnderTheCheckDisagreesInsteadOfEndingTheProgram) {
  WriteSample(2000);
  DatabaseFiles db;
  OpenDatabase(db);
  for (off_t left : {off_t{0}, off_t{700} * static_cast<off_t>(kRecordSize) + 5}) {
    SCOPED_TRACE(left);
    ASSERT_EQ(truncate(kNamesFile, left), 0);
    bool fits = true;
    EXPECT_NO_THROW(fits = IndexFitsRecords(db.Index, db.Names));
    EXPECT_FALSE(fits);
  }
}

// Entries the parser would never hand over: the check says no rather than
// read outside the records.
TEST_F(IndexCheckTest, RefusesEntriesThatAreNotOnePerRecord) {
  WriteSample(3);
  DatabaseFiles db;
  OpenDatabase(db);
  const Index whole = db.Index;
  ASSERT_TRUE(IndexFitsRecords(whole, db.Names));
  Index shorter(whole.begin(), whole.end() - 1);
  Index outside = whole, twice = whole;
  outside[0].RecordNo = 4;
  twice[0].RecordNo = twice[1].RecordNo;
  for (const Index* wrong : {&shorter, &outside, &twice}) EXPECT_FALSE(IndexFitsRecords(*wrong, db.Names));
}

}  // namespace
}  // namespace kelto::model
