// keltoprn against what a real terminal does: every kind of key and escape
// sequence, windows too small or too large, resizes, hang-ups, the shell
// and the hand-over to the database.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "keltoprn_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

const std::string kPrinterTestBytes =
    "\x1bW1\r\nLine 1 TEST - KELTO 5.01\r\n        Line 2\r\n123456789012345678901234\r\n"
    "                 -Thanks\r\n\r\n\r\n\x1bW0\r\n";

void WriteScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  ::chmod(path.c_str(), 0755);
}

struct MenuKey {
  std::string name;
  std::string bytes;  // sent raw when tmuxKey is empty
  std::string tmuxKey = "";
};

// Keys that must leave the menu as it is. A key sequence that came apart
// would leave stray characters, and a stray "1" to "7" or "P" would start
// something.
const std::vector<MenuKey> kIdleKeys = {
    // clang-format off
    {"Up", "", "Up"}, {"Down", "", "Down"}, {"Left", "", "Left"}, {"Right", "", "Right"},
    {"Home", "", "Home"}, {"End", "", "End"}, {"PgUp", "", "PPage"}, {"PgDn", "", "NPage"},
    {"Ins", "", "IC"}, {"Del", "", "DC"}, {"F1", "", "F1"}, {"F2", "", "F2"}, {"F3", "", "F3"},
    {"F4", "", "F4"}, {"F5", "", "F5"}, {"F6", "", "F6"}, {"F7", "", "F7"}, {"F8", "", "F8"},
    {"F9", "", "F9"}, {"F10", "", "F10"}, {"F11", "", "F11"}, {"F12", "", "F12"},
    {"Esc alone", "", "Escape"}, {"Enter", "", "Enter"}, {"unassigned x", "x"}, {"8", "8"},
    {"xterm F1 (ESC O P)", "\x1bOP"}, {"Ctrl+Up (ESC [ 1 ; 5 A)", "\x1b[1;5A"}, {"Del (ESC [ 3 ~)", "\x1b[3~"},
    {"xterm Home (ESC [ H)", "\x1b[H"}, {"xterm End (ESC [ F)", "\x1b[F"}, {"Home (ESC O H)", "\x1bOH"},
    {"Shift+F5 (ESC [ 15 ; 2 ~)", "\x1b[15;2~"}, {"Shift+F1 (ESC [ 1 ; 2 P)", "\x1b[1;2P"},
    {"console F1 (ESC [ [ A)", "\x1b[[A"}, {"PgUp (ESC [ 5 ~)", "\x1b[5~"}, {"Up (ESC O A)", "\x1bOA"},
    // Alt with a menu key is an extended key of its own, not Esc and the key.
    {"Alt+P (ESC p)", "\x1bp"}, {"Alt+1 (ESC 1)", "\x1b" "1"}, {"Alt+7 (ESC 7)", "\x1b" "7"},
    // clang-format on
};

TEST(TerminalEndToEnd, KeysWithoutAnActionRedrawTheMenuAndEscThenLetterActs) {
  // Key "5" runs this "shell", which only counts its runs: after each key
  // under test, the count going up proves the key was taken and did nothing
  // but redraw, since the menu was still there to take the "5".
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=printer.out", "COMSPEC=./probe"});
  WriteScript(t.Dir() + "/probe", "echo run >> probes\n");
  ASSERT_TRUE(AtMainMenu(t));
  const std::string menu = t.Snapshot();
  EXPECT_FALSE(t.Cursor().visible);

  std::string probes;
  for (const MenuKey& key : kIdleKeys) {
    SCOPED_TRACE(key.name);
    if (key.tmuxKey.empty())
      t.SendBytes(key.bytes);
    else
      t.Press(key.tmuxKey);
    // Esc with "5" in the same burst would be Alt+5.
    if (key.tmuxKey == "Escape") std::this_thread::sleep_for(200ms);
    t.Type("5");
    probes += "run\n";
    ASSERT_TRUE(t.WaitForFile("probes", probes)) << "the key started something:\n" << t.Dump();
    ASSERT_TRUE(t.WaitForSnapshot(menu)) << t.Dump();
  }

  // Esc, then after the escape delay a letter, are two keys: Esc redraws,
  // "p" starts the printer test.
  t.SendBytes("\x1b");
  std::this_thread::sleep_for(200ms);
  t.SendBytes("p");
  ASSERT_TRUE(t.WaitFor("T H I S    I S    A    P R I N T E R    T E S T    O N L Y", 5, 12)) << t.Dump();
  t.Type("C");
  ASSERT_TRUE(AtMainMenu(t));
  EXPECT_EQ(Visible(t.ReadFile("printer.out")), Visible(kPrinterTestBytes));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

TEST(TerminalEndToEnd, LineEntryTakesBackspaceAndEnterAndIgnoresOtherKeys) {
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=printer.out"});
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("1");
  ASSERT_TRUE(t.WaitForCursor(7, 53)) << t.Dump();
  t.Type("1");
  t.Press("Enter");

  ASSERT_TRUE(t.WaitForCursor(11, 22)) << t.Dump();
  t.Type("Hellp");
  for (const char* key : {"Left", "Home", "F5", "DC", "Escape"}) t.Press(key);
  std::this_thread::sleep_for(200ms);  // Esc, then Backspace on its own: not Alt+Backspace
  t.Press("BSpace");
  t.Type("o");
  ASSERT_TRUE(t.WaitFor("Hello ", 11, 22)) << t.Dump();
  t.Press("Enter");

  // Ctrl+H is Backspace too, and LF ends the line as CR does.
  ASSERT_TRUE(t.WaitForCursor(12, 22)) << t.Dump();
  t.Type("Worlx");
  t.SendBytes("\x08");
  t.Type("d");
  ASSERT_TRUE(t.WaitFor("World", 12, 22)) << t.Dump();
  t.SendBytes("\n");

  // Backspace on an empty entry does nothing.
  ASSERT_TRUE(t.WaitForCursor(13, 22)) << t.Dump();
  t.Press("BSpace");
  t.Type("x");
  t.Press("BSpace");
  t.Press("BSpace");
  ASSERT_TRUE(t.WaitForCursor(13, 22)) << t.Dump();
  t.Press("Enter");

  // The window shrunk and grown again while the entry waits: the screen
  // comes back whole, typed text and cursor included, and the entry goes on.
  ASSERT_TRUE(t.WaitForCursor(14, 22)) << t.Dump();
  t.Type("la");
  ASSERT_TRUE(t.WaitFor("la", 14, 22)) << t.Dump();
  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitFor("Please make this window at least 80 x 25", 1, 1)) << t.Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForCursor(14, 24)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("TEXT FOR LINE 4:", 14, 5)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("World", 12, 22)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("la", 14, 22)) << t.Dump();
  t.Type("st");
  ASSERT_TRUE(t.WaitFor("last", 14, 22)) << t.Dump();
  t.Press("Enter");

  ASSERT_TRUE(t.WaitForCursor(13, 18)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("Hello", 3, 25)) << t.Dump();
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("PRESS 'C' TO START", 13, 32)) << t.Dump();
  t.Type("c");
  ASSERT_TRUE(t.WaitFor("WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ", 10, 20)) << t.Dump();
  std::string printed = "Hello\r\nWorld\r\n\r\nlast\r\n\r\n\r\n";
  t.WaitForFile("printer.out", printed);
  EXPECT_EQ(Visible(t.ReadFile("printer.out")), Visible(printed));
}

TEST(TerminalEndToEnd, WindowTooSmallAsksToEnlargeThenShowsTheMenu) {
  TmuxTerminal t(Keltoprn(), {}, 70, 20);
  ASSERT_TRUE(t.WaitFor("Please make this window at least 80 x 25", 1, 1)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("This one is 70 x 20; Ctrl-C quits.", 2, 1)) << t.Dump();
  auto rows = t.Rows();
  for (std::size_t r = 2; r < rows.size(); ++r)
    EXPECT_EQ(rows[r].find_first_not_of(' '), std::string::npos) << t.Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

TEST(TerminalEndToEnd, LargerWindowShowsTheScreenAtTheTopLeft) {
  TmuxTerminal t(Keltoprn(), {}, 100, 40);
  ASSERT_TRUE(AtMainMenu(t));
  EXPECT_EQ(t.Rows().size(), 40u);
}

TEST(TerminalEndToEnd, ResizeAtTheMenuRedrawsItWhole) {
  TmuxTerminal t(Keltoprn());
  ASSERT_TRUE(AtMainMenu(t));
  const std::string menu = t.Snapshot();
  t.Resize(100, 40);
  ASSERT_TRUE(AtMainMenu(t));
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitFor("Please make this window at least 80 x 25", 1, 1)) << t.Dump();
  t.Resize(80, 25);
  ASSERT_TRUE(AtMainMenu(t));
  EXPECT_TRUE(t.WaitForSnapshot(menu)) << "colours differ after the resizes:\n" << t.Dump();
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

TEST(TerminalEndToEnd, CtrlCQuitsAWindowTooSmall) {
  TmuxTerminal t(Keltoprn(), {}, 80, 24);
  ASSERT_TRUE(t.WaitFor("Please make this window at least 80 x 25", 1, 1)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("This one is 80 x 24; Ctrl-C quits.", 2, 1)) << t.Dump();
  t.Type("q7");  // keys typed blind into the notice do nothing
  t.Press("C-c");
  EXPECT_TRUE(EndedRestored(t, 1));
}

// SIGHUP, SIGTERM, SIGINT and Ctrl-C (a byte on the raw terminal) end the
// program alike.
struct SignalCase {
  std::string name;
  int sig;  // 0: Ctrl-C typed
  bool inLineEntry;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalEndToEnd : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalEndToEnd, EndsTheProgramAndRestoresTheTerminal) {
  const SignalCase& c = GetParam();
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=printer.out"});
  ASSERT_TRUE(AtMainMenu(t));
  if (c.inLineEntry) {
    t.Type("1");
    ASSERT_TRUE(t.WaitForCursor(7, 53)) << t.Dump();
    t.Type("2");
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForCursor(11, 22)) << t.Dump();
    t.Type("half a li");
    ASSERT_TRUE(t.WaitFor("half a li", 11, 22)) << t.Dump();
  }
  if (c.sig == 0)
    t.Press("C-c");
  else
    t.Signal(c.sig);
  EXPECT_TRUE(EndedRestored(t, 1));
  EXPECT_EQ(t.ReadFile("printer.out"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndToEnd,
                         testing::Values(SignalCase{"HupAtMenu", SIGHUP, false},
                                         SignalCase{"TermAtMenu", SIGTERM, false},
                                         SignalCase{"HupInLineEntry", SIGHUP, true},
                                         SignalCase{"TermInLineEntry", SIGTERM, true},
                                         SignalCase{"IntAtMenu", SIGINT, false}, SignalCase{"CtrlCAtMenu", 0, false},
                                         SignalCase{"CtrlCInLineEntry", 0, true}),
                         [](const testing::TestParamInfo<SignalCase>& test_info) { return test_info.param.name; });

TEST(ShellEndToEnd, RoundTripBringsTheMenuBackWhole) {
  TmuxTerminal t(Keltoprn(), {"COMSPEC=/bin/sh", "PS1=kelto-sh$ "});
  ASSERT_TRUE(AtMainMenu(t));
  const std::string menu = t.Snapshot();
  t.Type("5");
  // The shell starts below the notice, on the same screen.
  ASSERT_TRUE(t.WaitFor("kelto-sh$ ", 2, 1)) << t.Dump();
  EXPECT_TRUE(t.WaitFor("Type EXIT to return", 1, 31)) << t.Dump();
  t.Type("echo round trip");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("round trip", 3, 1)) << t.Dump();
  t.Type("exit");
  t.Press("Enter");
  ASSERT_TRUE(AtMainMenu(t));
  EXPECT_TRUE(t.WaitForSnapshot(menu)) << t.Dump();
  EXPECT_FALSE(t.Cursor().visible);
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

// bash takes EXIT as the screen says it, after the user's own ~/.bashrc,
// and leaves no descriptor of its start-up file open for its commands.
TEST(ShellEndToEnd, BashTakesExitInCapitalsAfterTheUsersBashrc) {
  if (::access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no /bin/bash";
  TmuxTerminal t(ReportingExit("HOME=$PWD COMSPEC=/bin/bash " + ShellQuote(ProgramPath("keltoprn"))));
  std::ofstream(t.Dir() + "/.bashrc") << "PS1='kelto-bash$ '\necho read >bashrc-read\n";
  ASSERT_TRUE(AtMainMenu(t));
  const std::string menu = t.Snapshot();
  t.Type("5");
  ASSERT_TRUE(t.WaitFor("kelto-bash$ ", 2, 1)) << t.Dump();
  EXPECT_EQ(t.ReadFile("bashrc-read"), "read\n");
  t.Type("ls /proc/$$/fd >fds");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitForFile("fds", "0\n1\n2\n255\n")) << t.ReadFile("fds");
  t.Type("EXIT");
  t.Press("Enter");
  ASSERT_TRUE(AtMainMenu(t));
  EXPECT_TRUE(t.WaitForSnapshot(menu)) << t.Dump();
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

TEST(ShellEndToEnd, MissingCommandInterpreterEndsTheProgram) {
  TmuxTerminal t(Keltoprn(), {"COMSPEC=/no/such/shell"});
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("5");
  ASSERT_TRUE(ShowsFailureReport(t, "Illegal function call", "StartShell"));
  t.Type("q");
  EXPECT_TRUE(EndedRestored(t, 1));
}

// keltoprn copied alone into the window's directory, so that what stands
// beside it is up to the test.
std::string CopiedKeltoprn() { return ReportingExit("cp " + ShellQuote(ProgramPath("keltoprn")) + " . && ./keltoprn"); }

TEST(ProgramSwitchEndToEnd, MissingDatabaseProgramEndsTheProgram) {
  TmuxTerminal t(CopiedKeltoprn());
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("6");
  ASSERT_TRUE(ShowsFailureReport(t, "File not found", "RunProgram"));
  EXPECT_TRUE(t.WaitFor("PLEASE STAND-BY .....I'm accessing the KeltoBase", 13, 20)) << t.Dump();
  t.Type("q");
  EXPECT_TRUE(EndedRestored(t, 1));
}

TEST(ProgramSwitchEndToEnd, HandsOverToTheDatabaseProgramBesideIt) {
  TmuxTerminal t(CopiedKeltoprn());
  // A stand-in for the database: notes that it ran and in which terminal
  // modes, then hands back as the database's Quit does.
  WriteScript(t.Dir() + "/keltoadr",
              "{ echo \"started as ${0##*/}\"; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; } > handover\n"
              "exec ./keltoprn\n");
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("6");
  ASSERT_TRUE(t.WaitForFile("handover", "started as keltoadr\nicanon\necho\n"))
      << Visible(t.ReadFile("handover")) << "\n"
      << t.Dump();
  // The label program starts afresh: its about box, then the menu.
  ASSERT_TRUE(t.WaitFor("version 5.07", 8, 46)) << t.Dump();
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

}  // namespace
}  // namespace kelto::e2e
