/*
 * Tests the log that carries index changes between two writes of names.ndx, first as text and then
 * on disk. The first two tests pass strings through the formatting and parsing functions without
 * touching a file. The others run in a fixture that builds three records, an index and a fresh log
 * through the handle `a`, then logs an add into a deleted slot, an appended add and an edit. A
 * second handle opens the same directory afterwards, and its result tells whether the log was
 * replayed on top of names.ndx or set aside for a rebuild.
 */
#include "model/change_log.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/record_changes.hpp"
#include "model/shared_database.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::Person;
using test::ReadFile;
using test::WriteFile;

// The mark as a one-byte string, to stand where it has overwritten a name's first letter: D +
// "dams" is a deleted record.
const std::string D(1, DeletedMark);

IndexChange Add(int slot, std::string_view key) {
  return {IndexChange::Kind::Add, static_cast<std::int16_t>(slot), key};
}
IndexChange Rekey(int slot, std::string_view key) {
  return {IndexChange::Kind::Rekey, static_cast<std::int16_t>(slot), key};
}

// The keys hold bytes that could break a format of one line per change: quotes, a newline, the
// deleted mark and a full width of 0xff bytes. 32767 is the largest slot a signed 16-bit number
// can hold.
TEST(ChangeLogLines, AChangeReadsBackWhateverBytesItsKeyHolds) {
  const IndexChange changes[] = {Add(1, "LEE, ANN"), Rekey(32767, "O\"BRIEN, \"PAT\", JR\nX"),
                                 Rekey(3, D + "mith, John"), Add(2, std::string(kKeyWidth, '\xff'))};
  for (const IndexChange& change : changes) {
    const std::string line = FormatIndexChange(change);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;  // one line whatever the key
    EXPECT_EQ(ParseIndexChange(line), change) << line;
  }
  // "add 12" is six characters, so good.substr(6) is the rest of the line from the space on. The
  // variants drop the newline, write the slot with a plus sign or a leading zero, use slot 0 or an
  // unknown verb, end the key in `g`, or add a second newline. Each must be refused, not read
  // leniently as slot 12.
  const std::string good = FormatIndexChange(Add(12, "LEE, ANN"));
  const std::string garbled[] = {good.substr(0, good.size() - 1),
                                 "add +12" + good.substr(6),
                                 "add 012" + good.substr(6),
                                 "add 0" + good.substr(6),
                                 "put" + good.substr(3),
                                 good.substr(0, good.size() - 2) + "g\n",
                                 good + "\n"};
  for (const std::string& bad : garbled) EXPECT_FALSE(ParseIndexChange(bad)) << bad;
}

// The lines of a log after its header, as the readers judge them: which
// changes are confirmed, which are cut off, where a torn line ends it.
TEST(ChangeLogLines, OnlyChangesAMadeLineConfirmsCount) {
  const std::string a = FormatIndexChange(Add(3, "LEE, ANN")), k = FormatIndexChange(Rekey(1, "ZORN, AL"));
  const std::int64_t at = 1000;  // where the lines start in the file
  // The number after "made" is the file position of the first change it confirms; the confirmation
  // runs from there up to the made line itself. With `at` 1000, made(0) writes "made 1000" and
  // takes in both changes of a + k, while made(a.size()) starts at the second and leaves the first
  // out. The names.dat line is part of the confirmation, so a cut in it leaves the change pending.
  auto made = [&](std::size_t offset) { return "made " + std::to_string(at + offset) + "\nnames.dat 7 82 5 6\n"; };
  struct LinesCase {
    const char* name;
    std::string text;
    std::vector<IndexChange> made, pending;
    bool torn;
    std::size_t end;  // of the confirmed part, from `at`
  };
  const std::string aMade = a + made(0);
  // The expected end lies behind the last whole confirmation, with pending changes and torn bytes
  // beyond it. In "a torn made line" the 12 characters kept are "made " with four digits, the
  // newline and "na", so the cut falls in the second line. made(5) points into the middle of a
  // change's line, where no change starts, so it confirms nothing and counts as torn.
  const LinesCase cases[] = {
      {"nothing yet", "", {}, {}, false, 0},
      {"one change made", aMade, {Add(3, "LEE, ANN")}, {}, false, aMade.size()},
      {"a change cut off", a, {}, {Add(3, "LEE, ANN")}, false, 0},
      {"made, then one cut off", aMade + k, {Add(3, "LEE, ANN")}, {Rekey(1, "ZORN, AL")}, false, aMade.size()},
      {"a failed change skipped",
       a + k + made(a.size()),
       {Rekey(1, "ZORN, AL")},
       {},
       false,
       (a + k + made(a.size())).size()},
      {"two changes made at once",
       a + k + made(0),
       {Add(3, "LEE, ANN"), Rekey(1, "ZORN, AL")},
       {},
       false,
       (a + k + made(0)).size()},
      {"a torn line", aMade + k.substr(0, 20), {Add(3, "LEE, ANN")}, {}, true, aMade.size()},
      {"a torn made line",
       aMade + k + made(aMade.size()).substr(0, 12),
       {Add(3, "LEE, ANN")},
       {Rekey(1, "ZORN, AL")},
       true,
       aMade.size()},
      {"made names no change", a + made(5), {}, {Add(3, "LEE, ANN")}, true, 0},
      {"garbage after", aMade + std::string(4, '\0'), {Add(3, "LEE, ANN")}, {}, true, aMade.size()},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangeLines lines = ParseChangeLines(c.text, at);
    EXPECT_EQ(lines.Made, c.made);
    EXPECT_EQ(lines.Pending, c.pending);
    EXPECT_EQ(lines.Torn, c.torn);
    // End is a position in the file, not in the text, so the start at 1000 is added to the
    // expected length.
    EXPECT_EQ(lines.End, at + static_cast<std::int64_t>(c.end));
    // A pending change alone leaves LastMade empty.
    EXPECT_EQ(lines.LastMade.has_value(), !c.made.empty());
  }
}

// ----- on disk -----

class ChangeLogTest : public test::InWorkDir {
 protected:
  // Only names.dat is written, so the open has to rebuild, which leaves an index and a log without
  // changes. Their bytes are kept in `ndx` and `header` for comparison.
  void SetUp() override {
    WriteFile(kNamesFile, test::RecordsBytes(
                              {Person("Al", "Brown", 1), Person("Mary", D + "dams", 2), Person("John", "Smith", 3)}));
    ASSERT_EQ(OpenShared(a).how, Opened::Rebuilt);
    header = ReadFile(kChangeLogFile);
    ndx = ReadFile(kIndexFile);
  }
  // Three changes, each logged: an add into the deleted slot, an add
  // appended, an edit.
  void Change() {
    // Ann Lee takes the deleted slot 2 and Bo Lee becomes record 4. The edit hands over record 1
    // as it was read beside the wanted one, and its key moves from BROWN, AL to ZORN, AL.
    ASSERT_EQ(AddShared(a, Person("Ann", "Lee", 0)), ChangeResult::Done);
    ASSERT_EQ(AddShared(a, Person("Bo", "Lee", 0)), ChangeResult::Done);
    ASSERT_EQ(EditShared(a, a.Names.Read(1), Person("Al", "Zorn", 1)), ChangeResult::Done);
  }
  // Pairs come in index order, so comparing two results checks the sorting as well as the content.
  static std::vector<std::pair<std::string, int>> Keys(const DatabaseFiles& files) {
    std::vector<std::pair<std::string, int>> keys;
    for (const IndexEntry& e : files.Index) keys.emplace_back(std::string(KeyText(e)), e.RecordNo);
    return keys;
  }

  DatabaseFiles a;
  std::string header, ndx;
};

TEST_F(ChangeLogTest, AChangeLeavesNamesNdxAsItWasAndQuitWritesItAndStartsTheLogAfresh) {
  ASSERT_TRUE(header.starts_with("keltoadr change log\nrecords 3\n")) << header;
  Change();
  EXPECT_EQ(ReadFile(kIndexFile), ndx);
  EXPECT_GT(ReadFile(kChangeLogFile).size(), header.size());
  DatabaseFiles fresh;
  // names.ndx still lacks the three changes, so equal keys show that this open applied them from
  // the log.
  EXPECT_EQ(OpenDatabase(fresh), IndexTrust::Stamp);
  EXPECT_EQ(Keys(fresh), Keys(a));
  ASSERT_TRUE(SaveShared(a));
  EXPECT_EQ(ReadFile(kIndexFile), "\"LEE, ANN\",2\r\n\"LEE, BO\",4\r\n\"SMITH, JOHN\",3\r\n\"ZORN, AL\",1\r\n");
  const std::string restarted = ReadFile(kChangeLogFile);
  EXPECT_TRUE(restarted.starts_with("keltoadr change log\nrecords 4\n")) << restarted;
  // The leading newline makes the search match only at the start of a line; "key" is the verb of a
  // rekeyed slot.
  EXPECT_EQ(restarted.find("\nadd "), std::string::npos);
  EXPECT_EQ(restarted.find("\nkey "), std::string::npos);
  DatabaseFiles after;
  EXPECT_EQ(OpenDatabase(after), IndexTrust::Stamp);
  EXPECT_EQ(Keys(after), Keys(a));
}

// A log that cannot be taken for names.ndx's: the start rebuilds from the
// records, as without a log, and never loads a wrong index.
TEST_F(ChangeLogTest, ATornForeignOrDisagreeingLogFallsBackToTheRebuild) {
  struct BadLog {
    const char* name;
    std::function<void(std::string& log)> spoil;
  };
  // The + 1 steps over the newline to the "a" of "add". The first change is the add into slot 2,
  // so "add 2 " fills six characters and the key begins at offset 6.
  auto firstChange = [](std::string& log) { return log.find("\nadd ") + 1; };
  // "key 9 " is as long as the "add 2 " it replaces and names a slot beyond the four records. The
  // inserted 1 alters the number that follows "names.ndx " in the header, so the log describes a
  // different file.
  const BadLog cases[] = {
      {"a confirmed line garbled", [&](std::string& log) { log[firstChange(log) + 6] = 'x'; }},
      {"cut in the first line", [&](std::string& log) { log.resize(firstChange(log) + 10); }},
      {"the header of another names.ndx", [](std::string& log) { log.insert(log.find("names.ndx ") + 10, "1"); }},
      {"no header", [](std::string& log) { log.erase(0, log.find("records")); }},
      {"a change of a slot that is not there", [&](std::string& log) { log.replace(firstChange(log), 6, "key 9 "); }},
      {"removed", [](std::string& log) { log.clear(); }},
  };
  for (const BadLog& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory. `a` is reset before SetUp is called by hand, so that it
    // starts on the new files with nothing left from the case before.
    test::WorkDir own;
    a = {};
    SetUp();
    Change();
    std::string log = ReadFile(kChangeLogFile);
    c.spoil(log);
    if (log.empty())
      std::filesystem::remove(kChangeLogFile);
    else
      WriteFile(kChangeLogFile, log);
    DatabaseFiles fresh;
    EXPECT_EQ(OpenShared(fresh).how, Opened::Rebuilt);
    // The list is the same for each case because the three changes are already in names.dat when
    // the log is spoilt: losing the log costs a rebuild, not a change.
    const std::vector<std::pair<std::string, int>> rebuilt = {
        {"LEE, ANN", 2}, {"LEE, BO", 4}, {"SMITH, JOHN", 3}, {"ZORN, AL", 1}};
    EXPECT_EQ(Keys(fresh), rebuilt);
    // The rebuild's save starts a log of its own, which the next one trusts.
    DatabaseFiles next;
    EXPECT_EQ(OpenDatabase(next), IndexTrust::Stamp);
    EXPECT_EQ(Keys(next), rebuilt);
  }
}

// names.ndx replaced behind the log's back by a copy of itself: the log no
// longer names it.
TEST_F(ChangeLogTest, ALogOfAnotherNamesNdxIsNotReplayed) {
  // The copy has the same bytes but is another file, so comparing contents would not tell the two
  // apart.
  Change();
  std::filesystem::copy_file(kIndexFile, "copy.ndx");
  std::filesystem::rename("copy.ndx", kIndexFile);
  DatabaseFiles fresh;
  EXPECT_EQ(OpenShared(fresh).how, Opened::Rebuilt);
  EXPECT_EQ(Keys(fresh).size(), 4u);
}

// A long session: past the size of names.ndx (or 64 KB) a change writes
// names.ndx whole and starts the log afresh, so no log outgrows a load.
TEST_F(ChangeLogTest, ALogGrownPastItsLimitIsFoldedIntoNamesNdxByTheNextChange) {
  auto inode = [] {
    struct stat st {};
    return ::stat(kIndexFile, &st) == 0 ? st.st_ino : 0;
  };
  const ino_t first = inode();
  bool folded = false;
  // Record 3 starts as Smith, becomes Smyth in even rounds and Smith in odd ones, so its key
  // changes each time. 600 is only a ceiling; the loop ends at the first fold.
  for (int round = 0; round < 600 && !folded; ++round) {
    const AddressRecord seen = a.Names.Read(3);
    AddressRecord moved = seen;
    moved.Street = FitField("Street " + std::to_string(round), kStreetWidth);
    moved.LastName = FitField(round % 2 ? "Smith" : "Smyth", kLastNameWidth);
    ASSERT_EQ(EditShared(a, seen, moved), ChangeResult::Done);
    folded = inode() != first;  // replaced, perhaps by the same bytes
  }
  EXPECT_TRUE(folded);
  EXPECT_LT(ReadFile(kChangeLogFile).size(), header.size() + 1000);
  DatabaseFiles fresh;
  EXPECT_EQ(OpenDatabase(fresh), IndexTrust::Stamp);
  EXPECT_EQ(Keys(fresh), Keys(a));
}

}  // namespace
}  // namespace kelto::model
