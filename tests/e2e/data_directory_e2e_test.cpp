// The data directory named on the command line: keltoadr keeps its files
// there, not in the directory it was started from, and the name holds across
// the switch to keltoprn and back.

#include <gtest/gtest.h>

#include <filesystem>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectoryEndToEnd, HoldsAcrossTheSwitchBothWays) {
  TempDir home;
  const std::string work = home / "work", data = home / "data";
  fs::create_directory(work);
  fs::create_directory(data);
  // A relative name, from the directory the program starts in.
  TmuxTerminal t(Reporting(ShellQuote(ProgramPath("keltoadr")) + " --data ../data"), {}, 80, 25, work);
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(AddRecord(t, {"John", "Smith", "12 Main St", "Springfield IL 62701"}));
  t.Type("6");
  ASSERT_TRUE(AtLabelAboutBox(t));
  ASSERT_TRUE(AtLabelMenu(t));
  EXPECT_EQ(ReadBytes(data + "/names.dat"), Record("John", "Smith", "12 Main St", "Springfield IL 62701", 1));
  EXPECT_EQ(ReadBytes(data + "/names.ndx"), IndexLine("SMITH, JOHN", 1));

  // keltoprn starts keltoadr again on the same files.
  t.Type("6");
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(StartSearch(t, '2', "smi"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"SMITH, JOHN"});
  t.Press("Escape");
  ASSERT_TRUE(AtDatabaseMenu(t));
  t.Type("6");
  ASSERT_TRUE(AtLabelMenu(t));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
  EXPECT_TRUE(fs::is_empty(work)) << "a file was written where the program started";
}

}  // namespace
}  // namespace kelto::e2e::db
