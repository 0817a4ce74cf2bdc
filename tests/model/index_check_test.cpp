// The load check below the size where it runs beside the parser and at a
// size where its threads follow the parser, share by share.

#include "model/index_check.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "model/open_database.hpp"
#include "model/work_dir.hpp"
#include "text/spin_wait.hpp"
#include "tools/sample_database.hpp"

namespace kelto::addr {
namespace {

using namespace std::chrono_literals;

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
// longer fits. Wherever the line falls (the first, either side of a share
// of the threads' work, the middle, the last), the load refuses the index.
TEST_F(IndexCheckTest, TrustsAWholeIndexAndRefusesOneStaleEntryWhereverItIs) {
  for (int records : {1000, kThreadedLoadFrom + 4000}) {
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

// names.dat held in memory while another program cuts it short (it should
// not, but may): the check says the index does not fit, and the process
// goes on, on the parser's thread and on the check's own threads alike.
TEST_F(IndexCheckTest, ANamesFileCutShortUnderTheCheckDisagreesInsteadOfEndingTheProgram) {
  WriteSample(kThreadedLoadFrom + 1000);
  DatabaseFiles db;
  OpenDatabase(db);
  const std::string names = test::ReadFile(kNamesFile);
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    Index entries = db.Index;
    IndexCheck check(db.Names, threaded);
    ASSERT_EQ(truncate(kNamesFile, 0), 0);
    check.Reserved(entries.data(), entries.size());
    check.Parsed(entries.size());
    check.Ended();
    EXPECT_FALSE(check.Agrees(entries.size()));
    test::WriteFile(kNamesFile, names);
  }
}

// A parse slower than the check threads' short wait (a slow disk, a
// stopped process): both threads have gone to sleep by the time entries
// come, and both must be woken, for each step and for the end.
TEST_F(IndexCheckTest, ThreadsThatFellAsleepWaitingForTheParseAreAllWokenAndTheCheckEnds) {
  WriteSample(kThreadedLoadFrom + 1000);
  DatabaseFiles db;
  OpenDatabase(db);
  Index entries = db.Index;
  std::promise<bool> agreed;
  std::future<bool> result = agreed.get_future();
  std::thread parser([&] {
    IndexCheck check(db.Names, true);
    check.Reserved(entries.data(), entries.size());
    std::this_thread::sleep_for(kShortWait * 4);
    check.Parsed(IndexParser::kFollowStep);
    std::this_thread::sleep_for(kShortWait * 4);
    check.Parsed(entries.size());
    std::this_thread::sleep_for(kShortWait * 4);
    check.Ended();
    agreed.set_value(check.Agrees(entries.size()));
  });
  if (result.wait_for(10s) != std::future_status::ready) {
    parser.detach();  // stuck for good: the failure is reported, the run goes on
    FAIL() << "the check never ended";
  }
  parser.join();
  EXPECT_TRUE(result.get());
}

}  // namespace
}  // namespace kelto::addr
