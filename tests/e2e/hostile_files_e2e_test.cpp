// Both programs against files and commands that another user, a damaged
// disk or a careless setting put in their way: a link planted where the
// index's temporary file could go, index files that never end or are no
// files at all, names.dat as a FIFO, a directory where names.ndx cannot be
// written, and a print command that will not end.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "database_session.hpp"
#include "keltoprn_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

namespace fs = std::filesystem;

const std::string kRecords = Record("John", "Smith", "12 Main St", "Springfield IL 62701", 1) +
                             Record("Mary", "Adams", "4 Oak Ave", "Salem OR 97301", 2);
const std::string kIndex = IndexLine("ADAMS, MARY", 2) + IndexLine("SMITH, JOHN", 1);
const std::vector<std::string> kKeys{"ADAMS, MARY", "SMITH, JOHN"};
constexpr uid_t kNobody = 65534;

// The command that runs keltoadr as nobody, where the test runs as root
// (whom no file mode stops); empty when that cannot be done.
std::string AsNobody(const std::string& program) {
  std::string command = ShellQuote(ProgramPath(program));
  if (::geteuid() != 0) return command;
  if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0) return "";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
}

void OwnedByNobody(const std::string& path) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
  }
}

// Another user of a directory everyone may write to (no sticky bit, so the
// kernel's protection of links in such directories does not apply) links
// names.ndx.new, the name a temporary index file once had, to a file of the
// user who runs keltoadr. Quit replaces names.ndx and leaves that file
// alone; names.ndx keeps its owner's permissions.
TEST(HostileFiles, APlantedLinkNeverBecomesTheTemporaryIndexFile) {
  std::string command = AsNobody("keltoadr");
  if (command.empty()) GTEST_SKIP() << "running as root and cannot run a program as another user";
  TempDir shared, own;
  ASSERT_EQ(::chmod(shared.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(own.Path().c_str(), 0755), 0);
  WriteBytes(own / "letters.txt", "the victim's own file");
  OwnedByNobody(own / "letters.txt");
  for (const char* name : {"names.dat", "names.ndx"}) {
    WriteBytes(shared / name, std::string(name) == "names.dat" ? kRecords : kIndex);
    OwnedByNobody(shared / name);
  }
  ASSERT_EQ(::chmod((shared / "names.ndx").c_str(), 0640), 0);
  fs::create_symlink(own / "letters.txt", shared / "names.ndx.new");

  TmuxTerminal t(Reporting(command), {}, 80, 25, shared.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(AddRecord(t, {"Pat", "Lee", "3 Bay Rd", "Hull"}));
  t.Type("6");
  ASSERT_TRUE(AtLabelAboutBox(t));
  EXPECT_EQ(ReadBytes(own / "letters.txt"), "the victim's own file");
  EXPECT_EQ(ReadBytes(shared / "names.ndx"),
            IndexLine("ADAMS, MARY", 2) + IndexLine("LEE, PAT", 3) + IndexLine("SMITH, JOHN", 1));
  struct stat st {};
  ASSERT_EQ(::lstat((shared / "names.ndx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  if (::geteuid() == 0) {
    EXPECT_EQ(st.st_uid, kNobody);
  }
  EXPECT_TRUE(fs::is_symlink(shared / "names.ndx.new")) << "the planted link was touched";
}

// ----- names.ndx that cannot be used -----

struct HostileIndex {
  const char* name;
  std::function<void(const TempDir&)> plant;
  bool replaceable = true;  // the rebuild can put a file in its place
};
void PrintTo(const HostileIndex& c, std::ostream* os) { *os << c.name; }

class HostileIndexFile : public testing::TestWithParam<HostileIndex> {};

// Each is rebuilt at once (or, when nothing can replace it, used from
// memory with one notice that names the file): the menu comes within
// seconds, with every record listed in the right order.
TEST_P(HostileIndexFile, IsRebuiltAtOnce) {
  const HostileIndex& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  c.plant(dir);
  TmuxTerminal t(Reporting(Keltoadr()), {}, 80, 25, dir.Path());
  if (!c.replaceable) {
    ASSERT_TRUE(t.WaitFor("names.ndx could not be saved", 25, 0, 5s)) << t.Dump();
    t.Type("x");
  }
  ASSERT_TRUE(AtDatabaseMenu(t, 5s));
  if (c.replaceable) {
    EXPECT_EQ(ReadBytes(dir / "names.ndx"), kIndex);
  }
  EXPECT_EQ(ListEverything(t), kKeys);
  t.Type("6");
  if (!c.replaceable) {
    ASSERT_TRUE(t.WaitFor("names.ndx could not be saved", 25, 0, 5s)) << t.Dump();
    t.Type("x");
  }
  ASSERT_TRUE(AtLabelAboutBox(t));
  EXPECT_EQ(ReadBytes(dir / "names.dat"), kRecords);
}

const HostileIndex kHostileIndexes[] = {
    {"LinkToDevZero", [](const TempDir& d) { fs::create_symlink("/dev/zero", d / "names.ndx"); }},
    {"Fifo", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "names.ndx").c_str(), 0644), 0); }},
    {"LinkToItself", [](const TempDir& d) { fs::create_symlink("names.ndx", d / "names.ndx"); }},
    {"NoLineFeedIn300Mb",
     [](const TempDir& d) {
       WriteBytes(d / "names.ndx", "\"ADAMS, MARY");
       fs::resize_file(d / "names.ndx", 300u << 20);
     }},
    {"NulBytes64Mb",
     [](const TempDir& d) {
       WriteBytes(d / "names.ndx", "");
       fs::resize_file(d / "names.ndx", 64u << 20);
     }},
    {"OneLineOutOfOrder",
     [](const TempDir& d) { WriteBytes(d / "names.ndx", IndexLine("SMITH, JOHN", 1) + IndexLine("ADAMS, MARY", 2)); }},
    {"Directory", [](const TempDir& d) { fs::create_directories(d / "names.ndx/inside"); }, false},
};

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileIndexFile, testing::ValuesIn(kHostileIndexes),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A FIFO as names.dat would make an empty database on which every add
// fails: the start says so at once.
TEST(HostileFiles, ANamesFileThatIsAFifoIsReportedAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "names.dat").c_str(), 0644), 0);
  TmuxTerminal t(Reporting(Keltoadr()), {}, 80, 25, dir.Path());
  ASSERT_TRUE(t.WaitFor("names.dat is not a regular file in keltoadr (OpenDatabase)", 0, 1, 5s)) << t.Dump();
  t.Type("x");
  EXPECT_TRUE(db::EndedRestored(t, 1));
}

// A side file as no file of ours: the start names it at once, with no
// blank screen stuck on it, and a key ends the program.
struct HostileSideFile {
  const char* name;
  const char* file;
  std::function<void(const fs::path&)> plant;
};

class HostileSideFileTest : public testing::TestWithParam<HostileSideFile> {};

TEST_P(HostileSideFileTest, IsReportedByNameAtOnce) {
  const HostileSideFile& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  WriteBytes(dir / "names.ndx", kIndex);
  const bool names = std::string(c.file) == "names.dat";
  if (names) fs::remove(dir / c.file);
  c.plant(dir / c.file);
  TmuxTerminal t(Reporting(Keltoadr()), {}, 80, 25, dir.Path());
  ASSERT_TRUE(t.WaitFor(std::string(c.file) + " is not a regular file in keltoadr (", 0, 1, 5s)) << t.Dump();
  t.Type("x");
  EXPECT_TRUE(db::EndedRestored(t, 1));
  if (!names) {
    EXPECT_EQ(ReadBytes(dir / "names.dat"), kRecords);
  }
}

void Fifo(const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }
void Directory(const fs::path& at) { fs::create_directories(at / "inside"); }
void ToDevZero(const fs::path& at) { fs::create_symlink("/dev/zero", at); }

const HostileSideFile kHostileSideFiles[] = {
    {"JournalFifo", "names.jnl", Fifo},           {"JournalDirectory", "names.jnl", Directory},
    {"JournalDevZero", "names.jnl", ToDevZero},   {"CounterFifo", "names.chg", Fifo},
    {"CounterDirectory", "names.chg", Directory}, {"CounterDevZero", "names.chg", ToDevZero},
    {"NamesDevZero", "names.dat", ToDevZero},
};

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileSideFileTest, testing::ValuesIn(kHostileSideFiles),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A directory keltoadr may not write to (its files it may): the rebuild at
// start, the save after the add and the one at Quit each fail, each is told
// on row 25, and the program goes on; what was added is in names.dat.
TEST(HostileFiles, ADirectoryThatCannotBeWrittenIsToldAndSurvived) {
  std::string command = AsNobody("keltoadr");
  if (command.empty() || ::geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
  TempDir dir;
  WriteBytes(dir / "names.dat", kRecords);
  ASSERT_EQ(::chmod((dir / "names.dat").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  TmuxTerminal t(Reporting(command), {}, 80, 25, dir.Path());
  ASSERT_TRUE(t.WaitFor("names.ndx could not be saved: Permission denied", 25, 0, 5s)) << t.Dump();
  t.Type("x");
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(EnterRecord(t, {"Pat", "Lee", "3 Bay Rd", "Hull"}));
  ASSERT_TRUE(t.WaitFor("names.ndx could not be saved: Permission denied", 25, 0, 5s)) << t.Dump();
  t.Type("x");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ListEverything(t), (std::vector<std::string>{"ADAMS, MARY", "LEE, PAT", "SMITH, JOHN"}));
  t.Type("6");
  ASSERT_TRUE(t.WaitFor("names.ndx could not be saved: Permission denied", 25, 0, 5s)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("PLEASE STAND-BY", 13, 17, 1s)) << t.Dump();
  t.Type("x");
  ASSERT_TRUE(AtLabelAboutBox(t));
  EXPECT_EQ(ReadBytes(dir / "names.dat"), kRecords + Record("Pat", "Lee", "3 Bay Rd", "Hull", 3));
  EXPECT_FALSE(Exists(dir / "names.ndx"));
}

// ----- a print command that will not end -----

bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  return close != std::string::npos && text.substr(close + 2, 1) != "Z";
}

// It ignores SIGTERM and so does its child: the printout still ends in
// "Device timeout" once the printer's deadline has passed, and neither the
// command nor its child is left running.
TEST(HostileFiles, APrintCommandThatIgnoresTheEndSignalTimesOutAndIsEnded) {
  TempDir dir;
  const std::string pidFile = dir / "child.pid";
  const std::string printer =
      "KELTO_PRINTER=|trap '' TERM; sleep 600 & echo $! > " + pidFile + "; cat >/dev/null; wait";
  TmuxTerminal t(ReportingExit(kelto::e2e::Keltoprn()), {printer}, 80, 25, dir.Path());
  ASSERT_TRUE(kelto::e2e::AtMainMenu(t));
  t.Type("p");
  ASSERT_TRUE(t.WaitFor("PRESS 'C' TO START", 13, 32)) << t.Dump();
  t.Type("C");
  ASSERT_TRUE(kelto::e2e::ShowsFailureReport(t, "Device timeout", "printer output"));
  pid_t child = 0;
  std::ifstream(pidFile) >> child;
  ASSERT_GT(child, 0);
  for (int i = 0; i < 100 && Running(child); ++i) ::usleep(10000);
  bool running = Running(child);
  if (running) ::kill(child, SIGKILL);  // not to leave it behind this test either
  EXPECT_FALSE(running) << "the command's child is still running";
  t.Press("Enter");
  EXPECT_TRUE(kelto::e2e::EndedRestored(t, 1));
}

}  // namespace
}  // namespace kelto::e2e::db
