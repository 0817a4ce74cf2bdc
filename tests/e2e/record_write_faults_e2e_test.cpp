// keltoadr's add into a deleted slot, edit and delete with a failure
// injected (strace) at each step of the record's journaled write: the
// failure stands on row 25 and names.dat and names.ndx are byte for byte as
// before, also when even the undo fails, which the next start then finishes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

namespace fs = std::filesystem;

const std::string D(1, '\x14');  // the deleted mark
const std::string kRecords = Record("John", "Smith", "12 Main St", "Springfield IL 62701", 1) +
                             Record("Mary", D + "dams", "4 Oak Ave", "Salem OR 97301", 2) +
                             Record("Al", "Brown", "7 Elm Rd", "Dover DE 19901", 3);
const std::string kIndex = IndexLine(D + "DAMS, MARY", 2) + IndexLine("BROWN, AL", 3) + IndexLine("SMITH, JOHN", 1);
const std::vector<std::string> kListed{"BROWN, AL", "SMITH, JOHN"};

// From the menu, each change up to the key that makes it.
struct Change {
  const char* name;
  std::function<testing::AssertionResult(TmuxTerminal&)> make;
};

testing::AssertionResult Chosen(TmuxTerminal& t, char choice, const char* shown, int row, int col) {
  if (testing::AssertionResult started = StartSearch(t, choice, "smith"); !started) return started;
  t.Press("Enter");
  if (!t.WaitFor(shown, row, col)) return testing::AssertionFailure() << "no " << shown << "\n" << t.Dump();
  return testing::AssertionSuccess();
}

const Change kChanges[] = {
    {"an add into the deleted slot",
     [](TmuxTerminal& t) {
       t.Type("1");
       if (!t.WaitFor("First Name:", 9, 16)) return testing::AssertionFailure() << t.Dump();
       for (const char* field : {"Pat\r", "Lee\r", "3 Bay Rd\r", "Hull\r"}) t.Type(field);
       if (!t.WaitFor("Correct ? Y/N ", 17, 32)) return testing::AssertionFailure() << t.Dump();
       t.Type("y");
       return testing::AssertionSuccess();
     }},
    {"an edit",
     [](TmuxTerminal& t) {
       testing::AssertionResult chosen = Chosen(t, '3', "CURSOR KEYS:", 25, 1);
       t.Type("Zed\r\r\r\r");
       return chosen;
     }},
    {"a delete",
     [](TmuxTerminal& t) {
       testing::AssertionResult chosen = Chosen(t, '4', "Delete this record ?  Y/N ", 25, 27);
       t.Type("y");
       return chosen;
     }},
};

struct Step {
  const char* id;  // the test's name
  const char* name;
  const char* file;    // the file whose system calls fail
  const char* inject;  // strace's -e inject= argument
  const char* notice;  // on row 25
  bool journalLeft;    // names.jnl stays, for the next start
};
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

const Step kSteps[] = {
    {"JournalWrite", "the journal's write", "names.jnl", "pwrite64:error=ENOSPC", "Disk full", false},
    {"JournalFlush", "the journal's flush", "names.jnl", "fdatasync:error=EIO", "Device I/O error", false},
    {"RecordWrite", "the record's write", "names.dat", "pwrite64:error=EIO:when=1", "Device I/O error", false},
    {"RecordFlush", "the record's flush", "names.dat", "fdatasync:error=EIO:when=1", "Device I/O error", false},
    {"JournalRemoval", "the journal's removal", "names.jnl", "unlink,unlinkat:error=EIO", "Device I/O error", true},
    {"RecordFlushAndUndo", "the record's flush and the undo's", "names.dat", "fdatasync:error=EIO",
     "Device I/O error; the next start finishes the recovery", true},
};

// keltoadr under strace, the calls on file (by its name and its path)
// failing as inject says.
std::string FailingKeltoadr(const TempDir& dir, const Step& step) {
  const std::string path = fs::canonical(dir.Path()).string() + "/" + step.file;
  return Reporting(
      "strace -qq -o /dev/null -e trace=pwrite64,fdatasync,unlink,unlinkat -e inject=" + std::string(step.inject) +
      " -P " + ShellQuote(path) + " -P ./" + step.file + " " + ShellQuote(ProgramPath("keltoadr")));
}

class RecordWriteFault : public testing::TestWithParam<Step> {};

TEST_P(RecordWriteFault, LeavesTheFilesAsTheyWere) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace to inject the failure";
  const Step& step = GetParam();
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    TempDir dir;
    WriteBytes(dir / "names.dat", kRecords);
    WriteBytes(dir / "names.ndx", kIndex);
    {
      TmuxTerminal t(FailingKeltoadr(dir, step), {}, 80, 25, dir.Path());
      ASSERT_TRUE(AtDatabaseMenu(t));
      ASSERT_TRUE(change.make(t));
      ASSERT_TRUE(t.WaitFor(step.notice, 25)) << t.Dump();
      EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(kRecords));
      EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(kIndex));
      EXPECT_EQ(Exists(dir / "names.jnl"), step.journalLeft);
      t.Type("x");
      ASSERT_TRUE(AtDatabaseMenu(t));
      EXPECT_EQ(ListEverything(t), kListed);
    }
    if (!step.journalLeft) continue;
    // The next start puts the old bytes back, if need be, and trusts names.ndx.
    TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
    ASSERT_TRUE(AtDatabaseMenu(t));
    EXPECT_EQ(ListEverything(t), kListed);
    EXPECT_FALSE(Exists(dir / "names.jnl"));
    EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(kRecords));
    EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(kIndex));
  }
}

INSTANTIATE_TEST_SUITE_P(EachStep, RecordWriteFault, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& p) { return std::string(p.param.id); });

}  // namespace
}  // namespace kelto::e2e::db
