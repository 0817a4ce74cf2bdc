// Appending records with their index as one change: done whole, or not at
// all after a failure, a full disk or a kill at any moment.

#include "model/record_append.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "model/change_stamp.hpp"
#include "model/read_only_open.hpp"
#include "model/work_dir.hpp"
#include "support/child_process.hpp"

namespace kelto::model {
namespace {

using test::Person;
using test::ReadFile;
using test::RecordsBytes;
using test::WriteFile;

const std::string D(1, DeletedMark);
const std::vector<AddressRecord> kThree = test::ThreeRecords();
const std::string kThreeIndex = test::kThreeAddedIndex;

NewRecords Many(int count) {
  NewRecords added;
  for (int i = 0; i < count; ++i) {
    std::string last = "Name" + std::to_string(count - i);
    added.Add(Person("Pat", last, 0), SqueezedKey(last, "Pat"));
  }
  return added;
}

NewRecords Of(const std::vector<std::pair<AddressRecord, std::string>>& records) {
  NewRecords added;
  for (const auto& [record, key] : records) added.Add(record, key);
  return added;
}

class RecordAppend : public test::InWorkDir {
 protected:
  RecordAppend() { Reset(); }
  void Reset() {
    WriteFile(kNamesFile, RecordsBytes(kThree));
    WriteFile(kIndexFile, kThreeIndex);
  }
  // The files as they must be when the append did not happen.
  void ExpectAsBefore() {
    EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes(kThree));
    EXPECT_EQ(ReadFile(kIndexFile), kThreeIndex);
    EXPECT_FALSE(std::filesystem::exists(kJournalFile));
  }
};

TEST_F(RecordAppend, AppendsAndFilesTheRecordsUnderTheirKeysInOneSave) {
  DatabaseFiles db;
  OpenDatabase(db);
  AppendRecords(db, Of({{Person("Zoe", "Adams", 0), "ADAMS, ZOE"}, {Person("Bo", "Lee", 0), "LEE, BO"}}));
  EXPECT_EQ(db.RecordCount(), 5);
  EXPECT_EQ(ReadFile(kNamesFile),
            RecordsBytes({kThree[0], kThree[1], kThree[2], Person("Zoe", "Adams", 4), Person("Bo", "Lee", 5)}));
  const std::string index = "\"" + D +
                            "DAMS, MARY\",2\r\n\"ADAMS, ZOE\",4\r\n\"LEE, BO\",5\r\n\"MCBROWN, AL\",3\r\n"
                            "\"SMITH, JOHN\",1\r\n";
  EXPECT_EQ(ReadFile(kIndexFile), index);
  EXPECT_EQ(FormatIndexFile(db.Index), index);
  EXPECT_FALSE(std::filesystem::exists(kJournalFile));
  DatabaseFiles again;
  EXPECT_NO_THROW(OpenDatabase(again)) << "trusted as written";
  EXPECT_EQ(again.Index, db.Index);
}

// More records than names.dat writes at a time: each block in its place,
// each record numbered by its slot, the last block a part one.
TEST_F(RecordAppend, RecordsPastOneWriteGoInOrderUnderTheirNumbers) {
  const int kAddedHere = 1300;
  DatabaseFiles db;
  OpenDatabase(db);
  AppendRecords(db, Many(kAddedHere));
  std::vector<AddressRecord> expected = kThree;
  for (int i = 0; i < kAddedHere; ++i)
    expected.push_back(Person("Pat", "Name" + std::to_string(kAddedHere - i), static_cast<std::int16_t>(4 + i)));
  EXPECT_EQ(db.RecordCount(), 3 + kAddedHere);
  EXPECT_TRUE(ReadFile(kNamesFile) == RecordsBytes(expected)) << "names.dat is not the records in order";
  DatabaseFiles again;
  EXPECT_NO_THROW(OpenDatabase(again)) << "trusted as written";
  EXPECT_EQ(again.Index, db.Index);
}

// In a folder others may write to, a link planted as the journal or the
// change counter must not carry their writes into the file it names.
TEST_F(RecordAppend, PlantedLinksAsTheSideFilesAreNeverWrittenThrough) {
  WriteFile("victim", "precious");
  for (const char* planted : {kJournalFile, kChangeFile}) {
    SCOPED_TRACE(planted);
    DatabaseFiles db;
    OpenDatabase(db);  // which clears away a journal left at the start
    std::filesystem::create_symlink("victim", planted);
    EXPECT_EQ(test::FailureOf([&] {
                if (std::string(planted) == kChangeFile)
                  CountChange();
                else
                  AppendRecords(db, Of({{Person("Zoe", "Adams", 0), "ADAMS, ZOE"}}));
              }),
              std::string(planted) + " is not a regular file");
    EXPECT_EQ(ReadFile("victim"), "precious");
    EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes(kThree));
    EXPECT_EQ(ReadFile(kIndexFile), kThreeIndex);
    std::filesystem::remove(planted);
  }
}

TEST_F(RecordAppend, RecordsBeyondTheLastNumberAreRefusedWithNothingWritten) {
  DatabaseFiles db;
  OpenDatabase(db);
  EXPECT_EQ(test::FailureOf([&] { AppendRecords(db, Many(kMaxRecords - 2)); }), "Bad record number");
  EXPECT_EQ(db.RecordCount(), 3);
  ExpectAsBefore();
}

// ----- failures in a child process -----

std::string FileSizeLimit(std::size_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "skip: no setrlimit";
}

constexpr std::size_t kPage = 4096;
constexpr int kAdded = 5000;  // 410 KB of records, about 110 KB of index

struct FailureCase {
  const char* name;
  std::function<std::string()> setUp;  // after the files are written
};

TEST_F(RecordAppend, AFailedWriteLeavesTheDatabaseAsItWas) {
  const FailureCase cases[] = {
      {"a file size limit, SIGXFSZ ignored", [] { return FileSizeLimit(100 * 1024); }},
      {"a full disk at the records", [] { return kelto::test::SmallFilesystemHere(16 * kPage); }},
      // Room for the journal, the old files and the records, not the index.
      {"a full disk at the index",
       [] { return kelto::test::SmallFilesystemHere((kAdded * kRecordSize / kPage + 12) * kPage); }},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string report = kelto::test::InChild([&]() -> std::string {
      if (std::string problem = c.setUp(); !problem.empty()) return problem;
      Reset();
      const auto noSpace = std::filesystem::space(".").available;
      DatabaseFiles db;
      OpenDatabase(db);
      std::string failure = test::FailureOf([&] { AppendRecords(db, Many(kAdded)); });
      if (failure == "no failure") return "appended in " + std::to_string(noSpace) + " bytes of room";
      std::string problems;
      if (ReadFile(kNamesFile) != RecordsBytes(kThree)) problems += "names.dat changed; ";
      if (ReadFile(kIndexFile) != kThreeIndex) problems += "names.ndx changed; ";
      if (std::filesystem::exists(kJournalFile)) problems += "a journal is left; ";
      if (db.RecordCount() != 3) problems += "the count in memory changed; ";
      return problems.empty() ? "" : failure + ": " + problems;
    });
    if (report.starts_with("skip:")) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
  }
}

// Killed (SIGKILL) at random moments from before its start to after its
// end: every time the next reader and the next start find the database
// whole, as before or with all of it, and need no rebuild.
TEST_F(RecordAppend, AKillAtAnyMomentLeavesAllOrNothing) {
  const NewRecords added = Many(kAdded);
  auto append = [&] {
    DatabaseFiles db;
    OpenDatabase(db);
    AppendRecords(db, added);
    _exit(0);
  };
  auto start = std::chrono::steady_clock::now();
  if (fork() == 0) append();
  wait(nullptr);
  const auto whole = std::chrono::steady_clock::now() - start;
  const std::string after = ReadFile(kIndexFile);

  std::mt19937 random(13);
  int before = 0, all = 0;
  for (int run = 0; run < 30; ++run) {
    Reset();
    auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole * (random() % 1300) / 1000);
    pid_t child = fork();
    if (child == 0) append();
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");

    DatabaseFiles view;
    EXPECT_EQ(OpenDatabaseReadOnly(view), Opened::Loaded);
    DatabaseFiles db;
    EXPECT_NO_THROW(OpenDatabase(db)) << "a rebuild would be needed";
    EXPECT_EQ(db.Index, view.Index);
    EXPECT_FALSE(std::filesystem::exists(kJournalFile));
    if (db.RecordCount() == 3) {
      ++before;
      ExpectAsBefore();
    } else {
      ++all;
      EXPECT_EQ(db.RecordCount(), 3 + kAdded);
      EXPECT_TRUE(ReadFile(kIndexFile) == after) << "names.ndx is not the one the append saves";
    }
  }
  std::cout << "as before " << before << " times, with all of it " << all << " times\n";
}

// Records written over in the same change as an append (an import's
// merges): made with it, or after a failure or a kill before names.ndx is
// replaced put back byte for byte with the append cut off; and, when
// names.ndx stays the same, a kill before the journal goes undoes them too.
TEST_F(RecordAppend, RecordsWrittenOverWithItAreMadeOrPutBackWhole) {
  const AddressRecord street = MakeRecord("John", "Smith", "9 New Rd", "Leeds", 1);
  const AddressRecord renamed = Person("Al", "Mc Browne", 3);
  struct Case {
    const char* what;
    std::vector<RecordRewrite> rewrites;
    int added;
    const char* entry;  // a line of names.ndx once made
  };
  const Case cases[] = {
      {"a street, nothing appended: names.ndx the same", {{1, street, std::nullopt}}, 0, "\"SMITH, JOHN\",1\r\n"},
      {"a key changed, nothing appended",
       {{3, renamed, KeyField(PadKey("MC BROWNE, AL"))}},
       0,
       "\"MC BROWNE, AL\",3\r\n"},
      {"both, with records appended",
       {{1, street, std::nullopt}, {3, renamed, KeyField(PadKey("MC BROWNE, AL"))}},
       2,
       "\"MC BROWNE, AL\",3\r\n"},
  };
  enum class End { Made, Failed, Killed };
  for (const Case& c : cases) {
    for (End end : {End::Made, End::Failed, End::Killed}) {
      SCOPED_TRACE(std::string(c.what) + ", end " + std::to_string(int(end)));
      Reset();
      const std::string report = kelto::test::InChild([&]() -> std::string {
        DatabaseFiles db;
        OpenDatabase(db);
        const std::string failure = test::FailureOf([&] {
          AppendRecords(
              db, Many(c.added),
              [&] {
                if (end == End::Failed) throw sys::Failure("Disk full", "test");
                if (end == End::Killed) raise(SIGKILL);
              },
              c.rewrites);
        });
        return end == End::Made ? (failure == "no failure" ? "" : failure) : failure == "Disk full" ? "" : failure;
      });
      if (end == End::Killed) {
        ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")");
        DatabaseFiles view;  // a reader before the next open sees the records put back
        OpenDatabaseReadOnly(view);
        for (const RecordRewrite& rewrite : c.rewrites)
          EXPECT_EQ(view.Names.Read(rewrite.Slot), kThree[static_cast<std::size_t>(rewrite.Slot - 1)]);
        EXPECT_EQ(view.RecordCount(), 3);
      } else {
        ASSERT_EQ(report, "");
      }
      DatabaseFiles db;
      ASSERT_NO_THROW(OpenDatabase(db)) << "a rebuild would be needed";
      if (end != End::Made) {
        ExpectAsBefore();
        continue;
      }
      EXPECT_EQ(db.RecordCount(), 3 + c.added);
      for (const RecordRewrite& rewrite : c.rewrites) EXPECT_EQ(db.Names.Read(rewrite.Slot), rewrite.Record);
      EXPECT_NE(ReadFile(kIndexFile).find(c.entry), std::string::npos) << ReadFile(kIndexFile);
      EXPECT_FALSE(std::filesystem::exists(kJournalFile));
    }
  }
}

}  // namespace
}  // namespace kelto::model
