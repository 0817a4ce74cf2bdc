// keltoadr in a real terminal with files that are damaged, strange or out
// of reach, and killed in the middle of its work. Each case: no crash, the
// right screen, and nothing lost that was on disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

namespace fs = std::filesystem;

// Three records as an add files them (squeezed keys) and as a rebuild does
// (trimmed keys: Mc Donald keeps its inner blank), so a test can tell which
// index the program took.
const std::string kRecords = Record("John", "Smith", "12 Main St", "Springfield IL 62701", 1) +
                             Record("Ann", "Mc Donald", "7 Elm Rd", "Dover DE 19901", 2) +
                             Record("Mary", "Adams", "4 Oak Ave", "Salem OR 97301", 3);
const std::string kAddedIndex =
    IndexLine("ADAMS, MARY", 3) + IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1);
const std::string kRebuiltIndex =
    IndexLine("ADAMS, MARY", 3) + IndexLine("MC DONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1);
const std::vector<std::string> kAddedKeys{"ADAMS, MARY", "MCDONALD, ANN", "SMITH, JOHN"};
const std::vector<std::string> kRebuiltKeys{"ADAMS, MARY", "MC DONALD, ANN", "SMITH, JOHN"};

// Quit hands over to keltoprn; by its about box the index is saved.
testing::AssertionResult QuitToLabelProgram(TmuxTerminal& t) {
  t.Type("6");
  return AtLabelAboutBox(t);
}

// ----- names.ndx -----

struct IndexCase {
  const char* name;
  std::string ndx;
  bool trusted;  // loaded as it is; otherwise rebuilt at start-up
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class DatabaseIndexFile : public testing::TestWithParam<IndexCase> {};

TEST_P(DatabaseIndexFile, LoadedOrRebuiltWithEveryRecord) {
  const IndexCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  WriteBytes(dir / "names.ndx", c.ndx);
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  // A rebuild saves names.ndx at once; a trusted index is left alone.
  EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(c.trusted ? c.ndx : kRebuiltIndex));
  EXPECT_EQ(ListEverything(t), c.trusted ? kAddedKeys : kRebuiltKeys);
  ASSERT_TRUE(QuitToLabelProgram(t));
  EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(c.trusted ? kAddedIndex : kRebuiltIndex));
  EXPECT_EQ(ReadBytes(dir / "names.dat"), kRecords);
}

const IndexCase kIndexCases[] = {
    {"Exact", kAddedIndex, true},
    {"LongerExtraLinesIgnored", kAddedIndex + IndexLine("EXTRA, LINE", 9) + "garbage\r\n", true},
    {"LinesEndInLfAlone", "\"ADAMS, MARY\",3\n\"MCDONALD, ANN\",2\n\"SMITH, JOHN\",1\n", true},
    {"Empty", "", false},
    {"Short", IndexLine("ADAMS, MARY", 3) + IndexLine("MCDONALD, ANN", 2), false},
    {"CutInTheMiddleOfALine", IndexLine("ADAMS, MARY", 3) + IndexLine("MCDONALD, ANN", 2) + "\"SMI", false},
    {"GarbageLine", IndexLine("ADAMS, MARY", 3) + "MCDONALD, ANN,2\r\n" + IndexLine("SMITH, JOHN", 1), false},
    {"BinaryGarbage", std::string("\x00\xff\x1b[2J\"\x01,\r\n", 10) + kAddedIndex, false},
    {"RecordNumberPastTheEnd",
     IndexLine("ADAMS, MARY", 4) + IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1), false},
    {"RecordNumberZero", IndexLine("ADAMS, MARY", 0) + IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1),
     false},
    {"RecordNumberTwice", IndexLine("ADAMS, MARY", 1) + IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1),
     false},
    {"DeletedMarkOnALiveRecord",
     IndexLine("\x14mith, John", 1) + IndexLine("ADAMS, MARY", 3) + IndexLine("MCDONALD, ANN", 2), false},
};

INSTANTIATE_TEST_SUITE_P(DatabaseIndex, DatabaseIndexFile, testing::ValuesIn(kIndexCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// No names.ndx at all: the notice reaches the terminal, then the menu with
// every record. The program starts once the terminal's output is recorded,
// so the notice is seen however fast the rebuild is.
TEST(DatabaseFaults, MissingIndexShowsTheNoticeAndRebuilds) {
  TempDir dir;
  std::string records;
  const int count = 32767;  // the most names.dat holds
  for (int n = 1; n <= count; ++n) {
    // Names in no order, so the sort has work to do.
    unsigned v = static_cast<unsigned>(n) * 2654435761u;
    std::string last = "Name" + std::to_string(v % 100000);
    records += Record("F" + std::to_string(n), last, "1 Road", "Town", n);
  }
  WriteBytes(dir / "names.dat", records);
  TmuxTerminal t("while [ ! -e started ]; do sleep 0.05; done; " + Keltoadr(), {}, 80, 25, dir.Path());
  t.RecordOutput(dir / "terminal.out");
  WriteBytes(dir / "started", "");
  ASSERT_TRUE(AtDatabaseMenu(t, 20s));
  std::string shown = ReadBytes(dir / "terminal.out");
  auto notice = shown.find("INDEXING DATABASE FILE");
  ASSERT_NE(notice, std::string::npos) << "the notice never reached the terminal";
  EXPECT_LT(notice, shown.find("Add a record"));
  std::string ndx = ReadBytes(dir / "names.ndx");
  EXPECT_EQ(std::count(ndx.begin(), ndx.end(), '\n'), count);
  EXPECT_EQ(ReadBytes(dir / "names.dat"), records);
}

// ----- names.dat -----

// A partial record at the end is not counted, and the next add writes over
// it; the whole records before it stay.
TEST(DatabaseFaults, PartialLastRecordIsIgnoredAndOverwritten) {
  TempDir dir;
  const std::string tail(40, '\x7f');
  WriteBytes(dir / "names.dat", kRecords + tail);
  WriteBytes(dir / "names.ndx", kAddedIndex);
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), kAddedIndex) << "rebuilt, though the index fits the whole records";
  EXPECT_EQ(ListEverything(t), kAddedKeys);
  ASSERT_TRUE(AddRecord(t, {"Pat", "Lee", "3 Bay Rd", "Hull"}));
  EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(kRecords + Record("Pat", "Lee", "3 Bay Rd", "Hull", 4)));
  ASSERT_TRUE(QuitToLabelProgram(t));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), IndexLine("ADAMS, MARY", 3) + IndexLine("LEE, PAT", 4) +
                                              IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1));
}

// Under a file size limit an add that would pass it fails as on a full
// disk: the limit's signal does not end the program, "Disk full" stands on
// the status row until a key, and no fragment is left behind the last
// record.
TEST(DatabaseFaults, AnAddPastTheFileSizeLimitSaysDiskFullAndLeavesNoFragment) {
  if (std::system("command -v prlimit >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no prlimit (util-linux) to set the limit";
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  WriteBytes(dir / "names.ndx", kAddedIndex);
  const std::string limited = "prlimit --fsize=" + std::to_string(kRecords.size() + 40) + " ";
  TmuxTerminal t(Reporting(limited + ShellQuote(ProgramPath("keltoadr"))), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  t.Type("1");
  ASSERT_TRUE(t.WaitFor("First Name:", 9, 16)) << t.Dump();
  for (const char* field : {"Pat\r", "Lee\r", "3 Bay Rd\r", "Hull\r"}) t.Type(field);
  ASSERT_TRUE(t.WaitFor("Correct ? Y/N ", 17, 32)) << t.Dump();
  t.Type("y");
  ASSERT_TRUE(t.WaitFor("Disk full", 25, 35)) << t.Dump();
  EXPECT_EQ(t.Cell(25, 35).fg, 15);
  EXPECT_EQ(t.Cell(25, 35).bg, 4);
  EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(kRecords));
  t.Type("x");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ListEverything(t), kAddedKeys);
  ASSERT_TRUE(QuitToLabelProgram(t));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), kAddedIndex);
}

// An empty names.dat: the menu; a search returns to it without a message
// (there is nothing to list); Quit leaves an old names.ndx untouched.
TEST(DatabaseFaults, EmptyNamesFile) {
  TempDir dir;
  WriteBytes(dir / "names.dat", "");
  WriteBytes(dir / "names.ndx", "left from before\r\n");
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  const std::vector<std::string> menu = t.Rows();
  t.Type("2");
  ASSERT_TRUE(t.WaitFor("Last Name: ", 25, 30)) << t.Dump();
  t.Type("smith");
  t.Press("Enter");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(t.Rows(), menu) << t.Dump();
  ASSERT_TRUE(QuitToLabelProgram(t));
  EXPECT_EQ(ReadBytes(dir / "names.dat"), "");
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), "left from before\r\n");
}

// names.dat that cannot be opened for reading and writing ends in the
// failure report; the file and its mode stay as they were. Root passes any
// mode, so the program then runs as nobody.
struct ModeCase {
  const char* name;
  fs::perms mode;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DatabaseNamesFileMode : public testing::TestWithParam<ModeCase> {};

TEST_P(DatabaseNamesFileMode, EndsWithTheFailureReport) {
  const ModeCase& c = GetParam();
  TempDir dir;
  std::string command = ShellQuote(ProgramPath("keltoadr"));
  if (::geteuid() == 0) {
    if (::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
      GTEST_SKIP() << "running as root and cannot run a program as another user: file modes do not apply";
    command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    fs::permissions(dir.Path(), fs::perms::all);
  }
  WriteBytes(dir / "names.dat", kRecords);
  WriteBytes(dir / "names.ndx", kAddedIndex);
  fs::permissions(dir / "names.dat", c.mode);
  TmuxTerminal t(Reporting(command), {}, 80, 25, dir.Path());
  ASSERT_TRUE(t.WaitFor("Permission denied in keltoadr (OpenDatabase)", 0, 1)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("Hit any key to return to system", 0, 1)) << t.Dump();
  t.Type("x");
  EXPECT_TRUE(EndedRestored(t, 1));
  EXPECT_EQ(fs::status(dir / "names.dat").permissions(), c.mode);
  fs::permissions(dir / "names.dat", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(dir / "names.dat"), kRecords);
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), kAddedIndex);
}

INSTANTIATE_TEST_SUITE_P(DatabaseModes, DatabaseNamesFileMode,
                         testing::Values(ModeCase{"NoAccess", fs::perms::none},
                                         ModeCase{"ReadOnly", fs::perms::owner_read | fs::perms::group_read |
                                                                  fs::perms::others_read}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Bytes the editor never types, in the fields of names.dat. Every byte the
// screen's text rule shows as a glyph (0-6, 14-27 and 127-255) is shown
// through the glyph table, in the list and on the display, cell for cell;
// escape sequences in a field (clear the screen, home the cursor, red
// blinking, a window title, the line-drawing set, a full reset, an 8-bit
// CSI) reach the terminal as glyphs and leave the rest of the screen as it
// must be. The codes that rule makes act on the emulated screen (7 the bell,
// 8-13 and 28-31 cursor moves) may move what follows them, so for them the
// test asks only that the program carries on and redraws its menu whole.
std::string Bytes(int from, int to) {
  std::string s;
  for (int b = from; b <= to; ++b) s.push_back(static_cast<char>(b));
  return s;
}

struct StrangeRecord {
  std::string first, last, street, city;
  bool glyphsOnly;  // every byte shown as a glyph where it stands
};

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Fit(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ExpectDisplayFrame(TmuxTerminal& t) {
  EXPECT_EQ(t.Text(2, 23, 35), "K E L T O   5.07    D a t a B a s e");
  EXPECT_EQ(t.Text(4, 32, 18), "Displaying Records");
  EXPECT_EQ(t.Text(9, 16, 11), "First Name:");
  EXPECT_EQ(t.Text(12, 16, 16), "City, State  ZIP");
  EXPECT_EQ(t.Text(8, 15, 1), "╔");
  EXPECT_EQ(t.Text(13, 65, 1), "╝");
  EXPECT_EQ(t.Text(12, 65, 1), "║");
  EXPECT_EQ(t.Cell(12, 65).bg, 3);
  EXPECT_EQ(t.Cell(20, 40).bg, 1);
  EXPECT_EQ(t.Cell(25, 27).bg, 4);
  EXPECT_FALSE(t.Cell(20, 40).blink);
  auto rows = t.Rows();
  ASSERT_EQ(rows.size(), 25u) << t.Dump();
  for (int row = 1; row <= 25; ++row) EXPECT_FALSE(t.Text(row, 80, 1).empty()) << "row " << row << " cut short";
}

TEST(DatabaseFaults, ControlAndHighBytesShownAsGlyphs) {
  // In key order: W, X, Y, Z.
  const std::vector<StrangeRecord> strange = {
      // clang-format off
      {"Ctl", "Wctl", "a\x07" "b\x08" "c\x09" "d\x0a" "e\x0b" "f", "\x0c" "g\x0d" "h\x1c" "i\x1d" "j\x1e" "k\x1f" "l",
       false},
      {Bytes(0, 6) + "Ann", "X" + Bytes(14, 27), Bytes(127, 151), Bytes(152, 181), true},
      {Bytes(182, 191), "Y" + Bytes(192, 205), Bytes(206, 230), Bytes(231, 255), true},
      {"Esc", "Ze\x1b[31m\x1b[8m", "\x1b[2J\x1b[H\x1b[5;41m\x1b]0;pwned\x1b\\", "\x1b(0lqqk\x1b(B\x1b" "c\x9b" "2J",
       true},
      // clang-format on
  };
  TempDir dir;
  std::string records;
  for (std::size_t i = 0; i < strange.size(); ++i) {
    const auto& r = strange[i];
    records += Record(r.first, r.last, r.street, r.city, static_cast<int>(i) + 1);
  }
  WriteBytes(dir / "names.dat", records);  // no names.ndx: rebuilt from these names
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  const std::vector<std::string> menu = t.Rows();

  std::vector<std::string> keys;
  for (const auto& r : strange) keys.push_back(TrimRight(Glyphs(Upper(r.last) + ", " + Upper(r.first))));
  for (std::size_t i = 0; i < strange.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& r = strange[i];
    ASSERT_TRUE(StartSearch(t, '2', ""));
    EXPECT_EQ(ListedKeys(t), keys);
    for (std::size_t d = 0; d < i; ++d) t.Press("Down");
    t.Press("Enter");
    ASSERT_TRUE(t.WaitFor("PRESS ANY KEY TO CONTINUE", 25, 27)) << t.Dump();
    if (r.glyphsOnly) {
      EXPECT_EQ(t.Text(9, 35, 10), Glyphs(Fit(r.first, 10)));
      EXPECT_EQ(t.Text(10, 35, 15), Glyphs(Fit(r.last, 15)));
      EXPECT_EQ(t.Text(11, 35, 25), Glyphs(Fit(r.street, 25)));
      EXPECT_EQ(t.Text(12, 35, 30), Glyphs(Fit(r.city, 30)));
      for (int row = 9; row <= 12; ++row) {
        for (int col : {35, 44}) {
          CellLook field = t.Cell(row, col);
          EXPECT_EQ(field.fg, 0) << row << "," << col;
          EXPECT_EQ(field.bg, 3) << row << "," << col;
          EXPECT_FALSE(field.blink) << row << "," << col;
        }
      }
      ExpectDisplayFrame(t);
    }
    t.Type("q");
    ASSERT_TRUE(AtDatabaseMenu(t));
    EXPECT_EQ(t.Rows(), menu) << t.Dump();
  }
  ASSERT_TRUE(QuitToLabelProgram(t));
  EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(records));
}

// ----- crash safety -----

// keltoadr killed (SIGKILL, no clean-up at all) as soon as the menu is back
// after an add, an edit or a delete: the record is on disk, names.ndx was
// written with the change, and the next start loads it as it is and lists
// every live record.
struct CrashCase {
  const char* name;
  void (*work)(TmuxTerminal& t);
  std::string names;                // names.dat after the work
  std::vector<std::string> listed;  // the next start's full list
  std::string index;                // names.ndx after the work and after the next start
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

std::string WithLastName(std::string records, int recordNo, std::string_view last) {
  std::string field(last);
  field.resize(15, ' ');
  records.replace(static_cast<std::size_t>(recordNo - 1) * 82 + 10, 15, field);
  return records;
}

const CrashCase kCrashCases[] = {
    {"AfterAdd",
     [](TmuxTerminal& t) {
       ASSERT_TRUE(AddRecord(t, {"Pat", "Lee", "3 Bay Rd", "Hull"}));
     },
     kRecords + Record("Pat", "Lee", "3 Bay Rd", "Hull", 4),
     {"ADAMS, MARY", "LEE, PAT", "MCDONALD, ANN", "SMITH, JOHN"},
     IndexLine("ADAMS, MARY", 3) + IndexLine("LEE, PAT", 4) + IndexLine("MCDONALD, ANN", 2) +
         IndexLine("SMITH, JOHN", 1)},
    {"AfterEdit",
     [](TmuxTerminal& t) {
       ASSERT_TRUE(StartSearch(t, '3', "smith"));
       t.Press("Enter");
       ASSERT_TRUE(t.WaitFor("CURSOR KEYS:", 25, 1)) << t.Dump();
       t.Press("Down");
       t.Type("Smyth");
       for (int i = 0; i < 3; ++i) t.Press("Enter");
       ASSERT_TRUE(AtDatabaseMenu(t));
     },
     WithLastName(kRecords, 1, "Smyth"),
     {"ADAMS, MARY", "MCDONALD, ANN", "SMYTH, JOHN"},
     IndexLine("ADAMS, MARY", 3) + IndexLine("MCDONALD, ANN", 2) + IndexLine("SMYTH, JOHN", 1)},
    {"AfterDelete",
     [](TmuxTerminal& t) {
       ASSERT_TRUE(StartSearch(t, '4', "adams"));
       t.Press("Enter");
       ASSERT_TRUE(t.WaitFor("Delete this record ?  Y/N ", 25, 27)) << t.Dump();
       t.Type("y");
       ASSERT_TRUE(AtDatabaseMenu(t));
     },
     WithLastName(kRecords, 3,
                  "\x14"
                  "dams"),
     {"MCDONALD, ANN", "SMITH, JOHN"},
     IndexLine("\x14"
               "dams, Mary",
               3) +
         IndexLine("MCDONALD, ANN", 2) + IndexLine("SMITH, JOHN", 1)},
};

class DatabaseCrash : public testing::TestWithParam<CrashCase> {};

TEST_P(DatabaseCrash, NextStartShowsEveryRecord) {
  const CrashCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  WriteBytes(dir / "names.ndx", kAddedIndex);
  {
    TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
    ASSERT_TRUE(AtDatabaseMenu(t));
    c.work(t);
    if (HasFatalFailure()) return;
    t.Signal(SIGKILL);
    ASSERT_TRUE(t.WaitFor("[exit 137]")) << t.Dump();  // the terminal is left raw: no CR
    EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(c.names));
    EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(c.index));
  }
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(Visible(ReadBytes(dir / "names.ndx")), Visible(c.index));
  EXPECT_EQ(ListEverything(t), c.listed);
  EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(c.names));
}

INSTANTIATE_TEST_SUITE_P(DatabaseKilled, DatabaseCrash, testing::ValuesIn(kCrashCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace kelto::e2e::db
