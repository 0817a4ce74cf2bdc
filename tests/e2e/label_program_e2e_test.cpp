// keltoprn in a real terminal: started, its menu read back, ended.

#include <gtest/gtest.h>

#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

// Runs a program and afterwards reports its exit status and the terminal's
// modes, so a test can see the terminal was given back in its normal state.
std::string Wrapped(const std::string& program) {
  return ShellQuote(ProgramPath(program)) +
         "; echo \"[exit $?]\"; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; sleep 600";
}

TEST(LabelProgramEndToEnd, MenuThenQuitRestoresTheTerminal) {
  TmuxTerminal t(Wrapped("keltoprn"), {"KELTO_PRINTER=printer.out"});
  ASSERT_TRUE(t.WaitFor("version 5.07", 8, 46)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("K E L T O   5.07", 2, 32)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("<P>  Printer Test", 6, 20)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("PRESS THE APPROPRIATE KEY", 21, 27)) << t.Dump();
  CellLook title = t.Cell(2, 32);
  EXPECT_EQ(title.fg, 15);
  EXPECT_EQ(title.bg, 4);
  CellLook choice = t.Cell(8, 21);
  EXPECT_EQ(choice.glyph, "1");
  EXPECT_EQ(choice.fg, 15);
  EXPECT_EQ(choice.bg, 3);  // 11 shows as 3
  t.Type("7");
  ASSERT_TRUE(t.WaitFor("S  O  F  T  W  A  R  E", 9, 44)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("[exit 0]")) << t.Dump();
  EXPECT_TRUE(t.WaitFor("icanon")) << t.Dump();
  EXPECT_TRUE(t.WaitFor("echo")) << t.Dump();
}

}  // namespace
}  // namespace kelto::e2e
