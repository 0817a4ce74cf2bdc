// A change killed at each of its steps: before each call that writes the
// files (a write, a flush, a truncation, a link, a rename or a removal)
// in turn. Every time, the next start loads the index without a rebuild,
// it holds the change or not as names.dat does, another process that was
// running sees the same at its next look, and the changes after it go on.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "model/record_changes.hpp"
#include "model/shared_database.hpp"
#include "model/work_dir.hpp"

namespace {

// Counts down the steps of a process armed to die; -1 when not armed.
int stepsLeft = -1;
int stepsTaken = 0;

void Step() {
  if (stepsLeft == 0) raise(SIGKILL);
  if (stepsLeft > 0) --stepsLeft;
  ++stepsTaken;
}

template <typename Function>
Function* Real(const char* name) {
  static_assert(sizeof(Function*) == sizeof(void*));
  void* found = dlsym(RTLD_NEXT, name);
  Function* real;
  __builtin_memcpy(&real, &found, sizeof real);
  return real;
}

}  // namespace

// The program's own calls reach these first.
extern "C" {
ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
  Step();
  return Real<ssize_t(int, const void*, size_t, off_t)>("pwrite")(fd, bytes, size, at);
}
int fdatasync(int fd) {
  Step();
  return Real<int(int)>("fdatasync")(fd);
}
int fsync(int fd) {
  Step();
  return Real<int(int)>("fsync")(fd);
}
int ftruncate(int fd, off_t length) noexcept {
  Step();
  return Real<int(int, off_t)>("ftruncate")(fd, length);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  Step();
  return Real<int(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}
int rename(const char* from, const char* to) noexcept {
  Step();
  return Real<int(const char*, const char*)>("rename")(from, to);
}
int unlink(const char* name) noexcept {
  Step();
  return Real<int(const char*)>("unlink")(name);
}
}

namespace kelto::model {
namespace {

using test::Person;
using Keys = std::vector<std::pair<std::string, int>>;

Keys KeysOf(const DatabaseFiles& files) {
  Keys keys;
  for (const IndexEntry& e : files.Index) keys.emplace_back(std::string(KeyText(e)), e.RecordNo);
  return keys;
}

const std::string D(1, DeletedMark);

struct KillCase {
  const char* name;
  std::vector<AddressRecord> records;
  std::function<ChangeResult(DatabaseFiles&)> change;
};

// The database each round starts from: names.ndx written, and one change
// in the log already, so that the killed one is not its first line.
void Fixture(const KillCase& c) {
  test::WriteFile(kNamesFile, test::RecordsBytes(c.records));
  DatabaseFiles first;
  OpenShared(first);
  if (EditShared(first, first.Names.Read(1), Person("Alf", "Brown", 1)) != ChangeResult::Done)
    throw std::runtime_error("fixture edit");
}

struct Outcome {
  Keys keys;
  std::vector<AddressRecord> records;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const DatabaseFiles& files) { return {KeysOf(files), files.Names.ReadAll()}; }

// The change run in a child armed to die before step `kill` (-1: not
// armed); how many steps it took when it ended by itself, -1 when it was
// killed.
int RunChild(const KillCase& c, int kill) {
  int counted[2];
  if (pipe(counted) != 0) throw std::runtime_error("pipe");
  pid_t child = fork();
  if (child == 0) {
    DatabaseFiles files;
    OpenShared(files);
    stepsTaken = 0;
    stepsLeft = kill;
    const bool done = c.change(files) == ChangeResult::Done;
    const int steps = stepsTaken;
    _exit(done && write(counted[1], &steps, sizeof steps) == sizeof steps ? 0 : 3);
  }
  close(counted[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int steps = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || read(counted[0], &steps, sizeof steps) != sizeof steps)
    steps = -1;
  close(counted[0]);
  return steps;
}

TEST(ChangeKilled, AtEachStepTheNextStartNeedsNoRebuildAndHoldsTheChangeOrNot) {
  const std::vector<AddressRecord> withDeleted = {Person("Al", "Brown", 1), Person("Mary", D + "dams", 2),
                                                  Person("John", "Smith", 3), Person("Eve", "Stone", 4)};
  const std::vector<AddressRecord> allLive = {Person("Al", "Brown", 1), Person("John", "Smith", 2)};
  const KillCase cases[] = {
      {"add into a deleted slot", withDeleted, [](DatabaseFiles& f) { return AddShared(f, Person("Ann", "Lee", 0)); }},
      {"add appended", allLive, [](DatabaseFiles& f) { return AddShared(f, Person("Ann", "Lee", 0)); }},
      {"edit", withDeleted, [](DatabaseFiles& f) { return EditShared(f, f.Names.Read(3), Person("John", "Zorn", 3)); }},
      {"delete", withDeleted, [](DatabaseFiles& f) { return DeleteShared(f, f.Names.Read(3)); }},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome before, after;
    int steps = 0;
    {
      test::WorkDir own;
      Fixture(c);
      DatabaseFiles start;
      OpenShared(start);
      before = OutcomeOf(start);
      steps = RunChild(c, -1);
      DatabaseFiles end;
      ASSERT_EQ(OpenShared(end).how, Opened::Loaded);
      after = OutcomeOf(end);
    }
    ASSERT_GT(steps, 3);  // the counter, the log, the journal, the record at least
    ASSERT_NE(before, after);
    int sawBefore = 0, sawAfter = 0;
    for (int kill = 0; kill < steps; ++kill) {
      SCOPED_TRACE("killed before step " + std::to_string(kill + 1) + " of " + std::to_string(steps));
      test::WorkDir own;
      Fixture(c);
      DatabaseFiles other;
      OpenShared(other);
      ASSERT_EQ(RunChild(c, kill), -1);
      DatabaseFiles next;
      ASSERT_EQ(OpenShared(next).how, Opened::Loaded);
      const Outcome now = OutcomeOf(next);
      EXPECT_TRUE(now == before || now == after);
      sawBefore += now == before;
      sawAfter += now == after;
      ASSERT_TRUE(LookAtDatabase(other));
      EXPECT_EQ(OutcomeOf(other), now);
      // The next change goes on from there, and a start after it agrees.
      ASSERT_EQ(AddShared(other, Person("Cy", "Ames", 0)), ChangeResult::Done);
      DatabaseFiles last;
      ASSERT_EQ(OpenShared(last).how, Opened::Loaded);
      EXPECT_EQ(OutcomeOf(last), OutcomeOf(other));
    }
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
  }
}

}  // namespace
}  // namespace kelto::model
