// A record written in place through its journal: a write torn by a kill
// leaves, at the next open, the old record whole and files that need no
// rebuild; a reader meanwhile sees the old record.

#include "model/record_write.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/journal_file.hpp"
#include "model/read_only_open.hpp"
#include "model/record_changes.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::Person;
using test::ReadFile;

const std::string D(1, DeletedMark);
constexpr int kRecords = 60;
constexpr int kDeletedSlot = 12;
constexpr int kStraddling = 50;  // bytes 4018 to 4099: across the first 4096-byte boundary

struct Change {
  const char* name;
  int slot;
  AddressRecord after;  // what the slot holds once the change is made
  std::function<ChangeResult(DatabaseFiles&)> make;
};

AddressRecord Numbered(int n) {
  return Person("Pat", (n == kDeletedSlot ? D : "N") + "ame" + std::to_string(n), static_cast<std::int16_t>(n));
}

AddressRecord Deleted(AddressRecord record) {
  record.LastName[0] = DeletedMark;
  return record;
}

const AddressRecord kEdited = MakeRecord("Zed", "Name50", "9 New Rd", "Elsewhere", kStraddling);

const Change kChanges[] = {
    {"an edit", kStraddling, kEdited,
     [](DatabaseFiles& db) { return EditShared(db, db.Names.Read(kStraddling), kEdited); }},
    {"a delete", kStraddling, Deleted(Numbered(kStraddling)),
     [](DatabaseFiles& db) { return DeleteShared(db, db.Names.Read(kStraddling)); }},
    {"an add into a deleted slot", kDeletedSlot, Person("Zoe", "Adams", kDeletedSlot),
     [](DatabaseFiles& db) { return AddShared(db, Person("Zoe", "Adams", 0)); }},
};

std::string BytesOf(const AddressRecord& record) {
  RecordBytes bytes = EncodeRecord(record);
  return {bytes.data(), bytes.size()};
}

class RecordWrite : public test::InWorkDir {
 protected:
  RecordWrite() {
    std::vector<AddressRecord> records;
    for (int n = 1; n <= kRecords; ++n) records.push_back(Numbered(n));
    test::WriteFile(kNamesFile, test::RecordsBytes(records));
    DatabaseFiles db;
    OpenOrRebuild(db);  // names.ndx built and saved
    names = ReadFile(kNamesFile);
    index = ReadFile(kIndexFile);
  }
  std::string names, index;  // the files before any change
};

// The change made in a child whose file size limit ends at tear bytes into
// the slot, the limit's signal left to kill it: the record's write stops
// there and the process dies at its next byte, with the journal on disk.
int KilledAt(const Change& change, std::size_t tear) {
  pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(change.slot - 1) * kRecordSize + tear;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      DatabaseFiles db;
      OpenDatabase(db);
      change.make(db);
    } catch (...) {
      _exit(2);  // never back into the test runner from the child
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST_F(RecordWrite, ATornWriteIsUndoneWholeAtTheNextOpen) {
  const std::size_t tears[] = {0, 1, 41, 78, 81};  // 78: the boundary of record 50
  for (const Change& change : kChanges) {
    for (std::size_t tear : tears) {
      SCOPED_TRACE(std::string(change.name) + " torn after " + std::to_string(tear) + " bytes");
      const auto offset = static_cast<std::size_t>(change.slot - 1) * kRecordSize;
      const std::string old = names.substr(offset, kRecordSize);
      ASSERT_EQ(KilledAt(change, tear), SIGXFSZ);
      // The simulation holds: half new, half old, and the journal there.
      ASSERT_EQ(ReadFile(kNamesFile).substr(offset, kRecordSize),
                BytesOf(change.after).substr(0, tear) + old.substr(tear));
      EXPECT_TRUE(std::filesystem::exists(kJournalFile));

      // A reader meanwhile sees the old record, and an index that fits it.
      DatabaseFiles view;
      EXPECT_EQ(OpenDatabaseReadOnly(view), Opened::Loaded);
      EXPECT_EQ(BytesOf(view.Names.Read(change.slot)), old);
      EXPECT_EQ(BytesOf(view.Names.ReadAll()[static_cast<std::size_t>(change.slot - 1)]), old);

      DatabaseFiles db;
      EXPECT_NO_THROW(OpenDatabase(db)) << "a rebuild would be needed";
      EXPECT_EQ(ReadFile(kNamesFile), names);
      EXPECT_EQ(ReadFile(kIndexFile), index);
      EXPECT_FALSE(std::filesystem::exists(kJournalFile));
      EXPECT_EQ(db.RecordCount(), kRecords);
    }
  }
}

// Whole, each change leaves its record in the slot and no journal, and the
// next open trusts what it saved.
TEST_F(RecordWrite, AWholeChangeLeavesItsRecordAndNoJournal) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    test::WriteFile(kNamesFile, names);
    test::WriteFile(kIndexFile, index);
    DatabaseFiles db;
    OpenDatabase(db);
    ASSERT_EQ(change.make(db), ChangeResult::Done);
    std::string expected = names;
    expected.replace(static_cast<std::size_t>(change.slot - 1) * kRecordSize, kRecordSize, BytesOf(change.after));
    EXPECT_EQ(ReadFile(kNamesFile), expected);
    EXPECT_FALSE(std::filesystem::exists(kJournalFile));
    DatabaseFiles again;
    EXPECT_NO_THROW(OpenDatabase(again));
    EXPECT_EQ(again.Index, db.Index);
  }
}

// A journal that a failed undo left is put back before the next write
// journals its own slot, whose journal would otherwise replace it.
TEST_F(RecordWrite, AJournalLeftBehindIsUndoneBeforeTheNextWrite) {
  const std::size_t offset = static_cast<std::size_t>(kStraddling - 1) * kRecordSize;
  ASSERT_EQ(KilledAt(kChanges[0], 41), SIGXFSZ);
  NamesFile file = NamesFile::Open();
  WriteRecord(file, 3, Person("Bo", "Lee", 3));
  EXPECT_EQ(ReadFile(kNamesFile).substr(offset, kRecordSize), names.substr(offset, kRecordSize));
  EXPECT_EQ(ReadFile(kNamesFile).substr(2 * kRecordSize, kRecordSize), BytesOf(Person("Bo", "Lee", 3)));
  EXPECT_FALSE(std::filesystem::exists(kJournalFile));
}

}  // namespace
}  // namespace kelto::model
