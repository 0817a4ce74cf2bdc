// Two keltoadr in two terminals on one address file, as two people in one
// office use it: what one adds the other's next search lists, and an edit
// of a name the other deleted meanwhile is refused. Both Quit; the files
// then agree with each other.

#include <gtest/gtest.h>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

const Fields kSmith{"John", "Smith", "12 Main St", "Springfield IL 62701"};

TEST(SharedDatabaseEndToEnd, OneAddsTheOtherFindsDeletesAndTheFirstsEditIsRefused) {
  TempDir dir;
  TmuxTerminal a(Keltoadr(), {}, 80, 25, dir.Path());
  TmuxTerminal b(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(a));
  ASSERT_TRUE(AtDatabaseMenu(b));

  ASSERT_TRUE(AddRecord(a, kSmith));
  ASSERT_TRUE(StartSearch(b, '2', "smi"));
  EXPECT_EQ(ListedKeys(b), std::vector<std::string>{"SMITH, JOHN"});
  b.Press("Escape");
  ASSERT_TRUE(AtDatabaseMenu(b));

  // A opens Smith for editing; B deletes it meanwhile.
  ASSERT_TRUE(StartSearch(a, '3', "smi"));
  a.Press("Enter");
  ASSERT_TRUE(a.WaitFor("CURSOR KEYS:", 25, 1)) << a.Dump();
  ASSERT_TRUE(StartSearch(b, '4', "smi"));
  b.Press("Enter");
  ASSERT_TRUE(b.WaitFor("Delete this record ?  Y/N ", 25, 27)) << b.Dump();
  b.Type("y");
  ASSERT_TRUE(AtDatabaseMenu(b));

  a.Type("Jack");
  for (int field = 0; field < 4; ++field) a.Press("Enter");
  ASSERT_TRUE(a.WaitFor("This name was deleted by another user", 25, 21)) << a.Dump();
  EXPECT_EQ(a.Cell(25, 1).bg, 4);
  a.Press("Enter");
  ASSERT_TRUE(AtDatabaseMenu(a));
  a.Type("2");  // nothing live is left to list
  ASSERT_TRUE(a.WaitFor("Last Name: ", 25, 30)) << a.Dump();
  a.Press("Enter");
  EXPECT_TRUE(a.WaitFor("That name is not on file", 25, 0)) << a.Dump();
  a.Press("Enter");
  ASSERT_TRUE(a.WaitFor("Last Name: ", 25, 30)) << a.Dump();
  a.Press("Escape");
  ASSERT_TRUE(AtDatabaseMenu(a));

  for (TmuxTerminal* t : {&b, &a}) {
    t->Type("6");
    ASSERT_TRUE(AtLabelAboutBox(*t));
  }
  // Smith deleted on disk, untouched by A's edit, and indexed so.
  const std::string deleted = std::string(1, '\x14') + "mith";
  EXPECT_EQ(ReadBytes(dir / "names.dat"), Record("John", deleted, "12 Main St", "Springfield IL 62701", 1));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), IndexLine(deleted + ", John", 1));
}

}  // namespace
}  // namespace kelto::e2e::db
