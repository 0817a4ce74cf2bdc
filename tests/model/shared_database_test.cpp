#include "model/shared_database.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/record_changes.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using namespace std::chrono_literals;
using test::Person;
using test::ReadFile;

const std::string D(1, DeletedMark);

// ----- the lock -----

struct LockCase {
  LockMode held, asked;
  bool granted;
};

class FileLockTest : public test::InWorkDir {};

TEST_F(FileLockTest, TwoOpensExcludeEachOtherUnlessBothShare) {
  const LockCase cases[] = {{LockMode::Exclusive, LockMode::Exclusive, false},
                            {LockMode::Exclusive, LockMode::Shared, false},
                            {LockMode::Shared, LockMode::Exclusive, false},
                            {LockMode::Shared, LockMode::Shared, true}};
  test::WriteFile(kNamesFile, "");
  for (const LockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " asked " << int(c.asked));
    std::optional<FileLock> held = FileLock::Take(c.held, 0ms);
    ASSERT_TRUE(held);
    EXPECT_EQ(FileLock::Take(c.asked, 30ms).has_value(), c.granted);
    held.reset();
    EXPECT_TRUE(FileLock::Take(c.asked, 0ms));  // let go with its holder
  }
}

TEST_F(FileLockTest, AHeldLockIsGivenUpOnAfterTheWait) {
  std::optional<FileLock> held = FileLock::Take(LockMode::Exclusive);
  ASSERT_TRUE(held);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(FileLock::Take(LockMode::Exclusive));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, kLockWait);
  EXPECT_LT(waited, kLockWait + 2s);
}

// A process killed while it holds the lock: the system lets the lock go
// with it, and the next one takes it at once.
TEST_F(FileLockTest, AHolderKilledWithTheLockLeavesNothingStuck) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive, 0ms);
    if (write(ready[1], lock ? "y" : "n", 1) != 1) _exit(2);
    for (;;) pause();
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(FileLock::Take(LockMode::Exclusive, 30ms));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(FileLock::Take(LockMode::Exclusive, 0ms));
  close(ready[0]);
  close(ready[1]);
}

// ----- several users -----

// Two keltoadr runs on one pair of files, A and B, each opened as start-up
// opens it.
class SharedDatabaseTest : public test::InWorkDir {
 protected:
  void Start(const std::vector<AddressRecord>& records = {}) {
    if (!records.empty()) test::WriteFile(kNamesFile, test::RecordsBytes(records));
    ASSERT_NO_THROW(OpenShared(a));
    ASSERT_NO_THROW(OpenShared(b));
  }
  // What a search does first: the index brought up to date.
  static void Look(DatabaseFiles& user) { ASSERT_TRUE(LookAtDatabase(user)); }
  static std::vector<std::pair<std::string, int>> Keys(const DatabaseFiles& user) {
    std::vector<std::pair<std::string, int>> keys;
    for (const IndexEntry& e : user.Index) keys.emplace_back(std::string(KeyText(e)), e.RecordNo);
    return keys;
  }
  // A third run started now must load names.ndx as it is, without a rebuild.
  void ExpectLoadsWithoutRebuild(const std::vector<std::pair<std::string, int>>& keys) {
    DatabaseFiles fresh;
    EXPECT_EQ(OpenShared(fresh).how, Opened::Loaded);
    EXPECT_EQ(Keys(fresh), keys);
  }

  DatabaseFiles a, b;
};

// The add leaves names.ndx as it was (it is written at Quit); the others
// see the add at their next look, from the change log.
TEST_F(SharedDatabaseTest, AnAddIsSeenByTheOthersNextLookAndInNamesNdxAtQuit) {
  Start({Person("Al", "Brown", 1)});
  const std::string before = ReadFile(kIndexFile);
  ASSERT_EQ(AddShared(a, Person("John", "Smith", 2)), ChangeResult::Done);
  EXPECT_EQ(ReadFile(kIndexFile), before);
  EXPECT_EQ(Keys(b), (std::vector<std::pair<std::string, int>>{{"BROWN, AL", 1}}));
  Look(b);
  EXPECT_EQ(Keys(b), Keys(a));
  EXPECT_EQ(b.Names.Read(2), Person("John", "Smith", 2));
  ExpectLoadsWithoutRebuild(Keys(a));
  ASSERT_TRUE(SaveShared(a));
  // The line format of a single user's Quit.
  EXPECT_EQ(ReadFile(kIndexFile), "\"BROWN, AL\",1\r\n\"SMITH, JOHN\",2\r\n");
}

// Two processes taking turns at random adds, edits and deletes of names
// from a small alphabet, so that many keys are equal (edits and deletes
// key alike what adds key apart) and deleted slots are reused: each sees
// the other's changes from the log, and its index is at every step the one
// SortIndex gives when run over the whole index after each change, equal
// keys in the same order. A start at the end loads that index, trusted.
TEST_F(SharedDatabaseTest, ChangesReplayedFromTheLogGiveSortIndexsOrderAmongEqualKeys) {
  const char* lasts[] = {"Ab", "A b", "Xb", "Ba"};
  const char* firsts[] = {"X", "Y"};
  std::vector<AddressRecord> start;
  for (std::int16_t i = 1; i <= 6; ++i) start.push_back(Person(firsts[i % 2], lasts[i % 4], i));
  Start(start);
  const std::string ndx = ReadFile(kIndexFile);
  Index truth = a.Index;
  std::mt19937 random(33);
  int changes = 0;
  for (int step = 0; step < 300; ++step) {
    DatabaseFiles& user = random() % 2 ? a : b;
    Look(user);
    ASSERT_EQ(user.Index, truth) << "step " << step;
    const AddressRecord person = Person(firsts[random() % 2], lasts[random() % 4], 0);
    const std::int16_t slot = static_cast<std::int16_t>(1 + random() % user.Names.RecordCount());
    const AddressRecord seen = user.Names.Read(slot);
    switch (random() % 3) {
      case 0: {
        const std::string key = SqueezedKey(person.LastName, person.FirstName);
        const bool duplicate = FindKey(truth, key) != 0;
        if (user.RecordCount() >= 60) continue;
        ASSERT_EQ(AddShared(user, person), duplicate ? ChangeResult::Duplicate : ChangeResult::Done);
        if (duplicate) continue;
        if (FindDeletedSlot(truth, key) == 0)
          truth.push_back(MakeEntry(key, static_cast<std::int16_t>(truth.size() + 1)));
        break;
      }
      case 1: {
        if (IsDeleted(seen)) continue;
        AddressRecord edited = person;
        edited.RecordNo = slot;
        ASSERT_EQ(EditShared(user, seen, edited), ChangeResult::Done);
        for (IndexEntry& e : truth)
          if (e.RecordNo == slot) e.Key = TrimmedKey(edited.LastName, edited.FirstName);
        break;
      }
      default: {
        if (IsDeleted(seen)) continue;
        ASSERT_EQ(DeleteShared(user, seen), ChangeResult::Done);
        for (IndexEntry& e : truth)
          if (e.RecordNo == slot) e.Key = DeletedKey(seen.LastName, seen.FirstName);
        break;
      }
    }
    SortIndex(truth);
    ++changes;
    ASSERT_EQ(user.Index, truth) << "step " << step;
  }
  EXPECT_GT(changes, 100);
  EXPECT_EQ(ReadFile(kIndexFile), ndx);  // never rewritten, nor rebuilt: all came from the log
  // The alphabet made equal keys: the order among them was put to the test.
  EXPECT_NE(std::adjacent_find(truth.begin(), truth.end(),
                               [](const IndexEntry& x, const IndexEntry& y) { return x.Key == y.Key; }),
            truth.end());
  DatabaseFiles fresh;
  EXPECT_EQ(OpenDatabase(fresh), IndexTrust::Stamp);
  EXPECT_EQ(fresh.Index, truth);
}

// B has not looked since A's add: its test for a duplicate and its choice
// of slot are still made on what the files hold.
TEST_F(SharedDatabaseTest, AnAddOnAStaleIndexTakesAFreeSlotAndFindsDuplicates) {
  Start({Person("Al", "Brown", 1), Person("Mary", D + "dams", 2)});
  ASSERT_EQ(AddShared(a, Person("John", "Smith", 0)), ChangeResult::Done);  // into slot 2
  EXPECT_EQ(AddShared(b, Person("John", "Smith", 0)), ChangeResult::Duplicate);
  ASSERT_EQ(AddShared(b, Person("Eve", "Stone", 0)), ChangeResult::Done);  // appended, not over slot 2
  const std::vector<std::pair<std::string, int>> keys = {{"BROWN, AL", 1}, {"SMITH, JOHN", 2}, {"STONE, EVE", 3}};
  EXPECT_EQ(Keys(b), keys);
  EXPECT_EQ(b.Names.ReadAll(), (std::vector<AddressRecord>{Person("Al", "Brown", 1), Person("John", "Smith", 2),
                                                           Person("Eve", "Stone", 3)}));
  ExpectLoadsWithoutRebuild(keys);
}

struct ConflictCase {
  const char* name;
  bool aDeletes, bDeletes;
  ChangeResult expected;
};

// A changes or deletes the record B has chosen; B's edit or delete of it
// is refused and writes nothing.
TEST_F(SharedDatabaseTest, AnEditOrDeleteOfARecordChangedMeanwhileIsRefused) {
  const ConflictCase cases[] = {{"edit after edit", false, false, ChangeResult::ChangedByOther},
                                {"delete after edit", false, true, ChangeResult::ChangedByOther},
                                {"edit after delete", true, false, ChangeResult::DeletedByOther},
                                {"delete after delete", true, true, ChangeResult::DeletedByOther}};
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::WorkDir own;
    a = {};
    b = {};
    Start({Person("Al", "Brown", 1), Person("John", "Smith", 2)});
    const AddressRecord seen = b.Names.Read(2);
    AddressRecord moved = seen;
    moved.Street = FitField("9 Elm St", kStreetWidth);
    ASSERT_EQ(c.aDeletes ? DeleteShared(a, seen) : EditShared(a, seen, moved), ChangeResult::Done);
    const std::string dat = ReadFile(kNamesFile), ndx = ReadFile(kIndexFile);
    AddressRecord renamed = seen;
    renamed.FirstName = FitField("Jack", kFirstNameWidth);
    EXPECT_EQ(c.bDeletes ? DeleteShared(b, seen) : EditShared(b, seen, renamed), c.expected);
    EXPECT_EQ(ReadFile(kNamesFile), dat);
    EXPECT_EQ(ReadFile(kIndexFile), ndx);
    EXPECT_EQ(Keys(b), Keys(a));  // B has looked while trying
  }
}

TEST_F(SharedDatabaseTest, EveryChangeIsBusyWhileAnotherHoldsTheLockAndChangesNothing) {
  Start({Person("Al", "Brown", 1)});
  const AddressRecord seen = a.Names.Read(1);
  const std::string dat = ReadFile(kNamesFile), ndx = ReadFile(kIndexFile);
  std::optional<FileLock> other = FileLock::Take(LockMode::Shared, 0ms);
  ASSERT_TRUE(other);
  EXPECT_EQ(AddShared(a, Person("John", "Smith", 0)), ChangeResult::Busy);
  EXPECT_EQ(EditShared(a, seen, Person("Alan", "Brown", 1)), ChangeResult::Busy);
  EXPECT_EQ(DeleteShared(a, seen), ChangeResult::Busy);
  EXPECT_FALSE(SaveShared(a));
  EXPECT_EQ(ReadFile(kNamesFile), dat);
  EXPECT_EQ(ReadFile(kIndexFile), ndx);
  other.reset();
  EXPECT_EQ(AddShared(a, Person("John", "Smith", 0)), ChangeResult::Done);
}

struct DeathCase {
  const char* name;
  AddressRecord written;  // by the dying process, at its own RecordNo
  std::vector<std::pair<std::string, int>> keysAfterAdd;
};

// A process that dies in the middle of a change, its record written and
// names.ndx not: the others notice at their next operation and build the
// index from the records, and that operation goes through. A delete
// written in place leaves names.dat the same size: only the change counter
// tells.
TEST_F(SharedDatabaseTest, AChangeCutShortByDeathIsRepairedByTheNextOperation) {
  const DeathCase cases[] = {
      {"append", Person("Eve", "Stone", 2), {{"BROWN, AL", 1}, {"SMITH, JOHN", 3}, {"STONE, EVE", 2}}},
      {"delete in place", Person("Al", D + "rown", 1), {{"SMITH, JOHN", 1}}},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::WorkDir own;
    a = {};
    b = {};
    Start({Person("Al", "Brown", 1)});
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::optional<HeldDatabase> held = HeldDatabase::Hold(b);
      if (!held) _exit(2);
      held->Changing();
      b.Names.Write(c.written.RecordNo, c.written);
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(AddShared(a, Person("John", "Smith", 0)), ChangeResult::Done);
    EXPECT_EQ(Keys(a), c.keysAfterAdd);
    ExpectLoadsWithoutRebuild(c.keysAfterAdd);
  }
}

// A start while an import holds the lock does not wait for it: the menu
// comes with no index, and the first look once the lock is free loads it.
TEST_F(SharedDatabaseTest, AStartWhileTheLockIsHeldLoadsAtTheFirstLook) {
  Start({Person("Al", "Brown", 1)});
  DatabaseFiles late;
  {
    std::optional<FileLock> import = FileLock::Take(LockMode::Exclusive, 0ms);
    ASSERT_TRUE(import);
    EXPECT_EQ(OpenShared(late).how, Opened::Loaded);
    EXPECT_EQ(late.RecordCount(), 0);
  }
  Look(late);
  EXPECT_EQ(Keys(late), Keys(a));
}

// A batch command is told the file is busy as a Failure it reports; an
// import's hold lets a reader in only once the import is over.
TEST_F(SharedDatabaseTest, BatchCommandsAreToldTheFileIsBusy) {
  Start({Person("Al", "Brown", 1)});
  {
    FileLock import = LockForCommand(LockMode::Exclusive);
    EXPECT_EQ(test::FailureOf([] { LockForCommand(LockMode::Shared); }), kBusyMessage);
    EXPECT_EQ(AddShared(b, Person("Eve", "Stone", 0)), ChangeResult::Busy);
    CountChange();
    StoreNewRecord(a, Person("John", "Smith", 0), "SMITH, JOHN");
    SaveIndex(a);
  }
  FileLock reading = LockForCommand(LockMode::Shared);
  EXPECT_EQ(test::FailureOf([] { LockForCommand(LockMode::Exclusive); }), kBusyMessage);
  DatabaseFiles export_;
  OpenDatabase(export_);
  EXPECT_EQ(Keys(export_), Keys(a));
}

// A look that finds names.ndx gone rebuilds it from the records; while a
// reader (an export) holds its shared lock, the look waits and is busy.
TEST_F(SharedDatabaseTest, ALookRebuildsAMissingIndexOnceNoReaderHoldsOn) {
  Start({Person("Al", "Brown", 1), Person("John", "Smith", 2)});
  ASSERT_TRUE(SaveShared(a));
  std::filesystem::remove(kIndexFile);
  std::optional<FileLock> reader = FileLock::Take(LockMode::Shared, 0ms);
  EXPECT_FALSE(LookAtDatabase(b));
  EXPECT_FALSE(std::filesystem::exists(kIndexFile));
  reader.reset();
  Look(b);
  EXPECT_EQ(ReadFile(kIndexFile), "\"BROWN, AL\",1\r\n\"SMITH, JOHN\",2\r\n");
}

}  // namespace
}  // namespace kelto::model
