// How both programs take the terminal they are started on, seen on a
// pseudo-terminal of the test's own: the request to grow a small window and
// the notice with Ctrl-C as the way out, windows far larger than is drawn,
// and no terminal at all (no keyboard, a TERM that cannot be drawn on).

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "database_session.hpp"
#include "pty_terminal.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

using db::TempDir;

std::string Exec(std::string_view program, std::string_view rest = "") {
  return "exec " + ShellQuote(ProgramPath(program)) + std::string(rest);
}

// The first window-size request (CSI 8 ; rows ; cols t) in the output:
// where it stands and its bytes; npos and "" when there is none. A cursor
// move to row 8 (CSI 8 ; col H) is no request.
struct Request {
  std::size_t at = std::string::npos;
  std::string bytes;
};

Request FindRequest(const std::string& output) {
  const std::string start = "\x1b[8;";
  for (auto at = output.find(start); at != std::string::npos; at = output.find(start, at + 1)) {
    auto end = output.find_first_not_of("0123456789;", at + start.size());
    if (end != std::string::npos && output[end] == 't') return {at, output.substr(at, end - at + 1)};
  }
  return {};
}

struct SmallWindow {
  const char* program;
  int rows;
  int cols;
  const char* request;  // the window-size request sent at the start
  const char* notice;   // the size the notice tells
};

void PrintTo(const SmallWindow& c, std::ostream* os) { *os << c.program << " " << c.cols << " x " << c.rows; }

class SmallWindowStart : public testing::TestWithParam<SmallWindow> {};

// The terminal is asked to grow to 80 x 25, keeping a larger side as it is;
// the notice then tells the size the window still has and that Ctrl-C
// quits, and Ctrl-C ends the program as SIGINT does.
TEST_P(SmallWindowStart, AsksToGrowThenTellsTheSizeAndCtrlCQuits) {
  const SmallWindow& c = GetParam();
  TempDir dir;
  PtyTerminal t(Exec(c.program), c.rows, c.cols, dir.Path(), {"KELTO_PRINTER=/dev/null"});
  ASSERT_TRUE(t.WaitForOutput("Please make this window at least 80 x 25")) << Visible(t.Output());
  ASSERT_TRUE(t.WaitForOutput(std::string("This one is ") + c.notice + "; Ctrl-C quits.")) << Visible(t.Output());
  Request request = FindRequest(t.Output());
  EXPECT_EQ(request.bytes, c.request) << Visible(t.Output());
  EXPECT_LT(request.at, t.Output().find("Please make")) << "the request comes before the notice";
  t.Send("\x03");
  EXPECT_EQ(t.WaitForExit(), 1) << Visible(t.Output());
}

INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowStart,
                         testing::Values(SmallWindow{"keltoprn", 24, 80, "\x1b[8;25;80t", "80 x 24"},
                                         SmallWindow{"keltoadr", 24, 80, "\x1b[8;25;80t", "80 x 24"},
                                         SmallWindow{"keltoprn", 20, 132, "\x1b[8;25;132t", "132 x 20"},
                                         SmallWindow{"keltoprn", 40, 60, "\x1b[8;40;80t", "60 x 40"}));

TEST(TerminalStart, WindowOfTheScreensSizeOrLargerIsNotAskedToChange) {
  for (auto [rows, cols] : {std::pair{25, 80}, std::pair{50, 200}}) {
    TempDir dir;
    PtyTerminal t(Exec("keltoprn"), rows, cols, dir.Path());
    ASSERT_TRUE(t.WaitForOutput("APPROPRIATE")) << Visible(t.Output());
    EXPECT_EQ(FindRequest(t.Output()).bytes, "") << Visible(t.Output());
    t.Send("\x03");
    EXPECT_EQ(t.WaitForExit(), 1);
  }
}

struct HugeWindow {
  int rows;
  int cols;
};

void PrintTo(const HugeWindow& c, std::ostream* os) { *os << c.cols << " x " << c.rows; }

class HugeWindowStart : public testing::TestWithParam<HugeWindow> {};

// A window beyond 500 cells a side is drawn as one of 500:
// the menu comes at the top left, memory stays small, and a resize to such
// a size is taken the same way.
TEST_P(HugeWindowStart, DrawsTheMenuInLittleMemory) {
  const HugeWindow& c = GetParam();
  TempDir dir;
  PtyTerminal t(Exec("keltoprn"), c.rows, c.cols, dir.Path());
  ASSERT_TRUE(t.WaitForOutput("APPROPRIATE", 20s)) << "exit " << t.WaitForExit(0ms);
  t.Resize(25, 80);
  ASSERT_TRUE(t.WaitForOutput("APPROPRIATE")) << "exit " << t.WaitForExit(0ms);
  t.Resize(c.rows, c.cols);
  ASSERT_TRUE(t.WaitForOutput("APPROPRIATE")) << "exit " << t.WaitForExit(0ms);
  EXPECT_LT(t.PeakMemoryKib(), 128 * 1024);
  t.Send("\x03");
  EXPECT_EQ(t.WaitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, HugeWindowStart,
                         testing::Values(HugeWindow{32768, 80}, HugeWindow{65535, 65535}, HugeWindow{5000, 5000},
                                         HugeWindow{25, 30000}));

struct NoTerminal {
  const char* name;
  const char* program;
  const char* rest;  // after the program's name: arguments, redirections
  const char* term;
  int status;
  const char* stderrHolds;
};

void PrintTo(const NoTerminal& c, std::ostream* os) { *os << c.name; }

class NoTerminalStart : public testing::TestWithParam<NoTerminal> {};

// Without a keyboard, or on a terminal that cannot be drawn on, the
// full-screen programs end at once with a message and status 1, touching no
// file; what needs no terminal still runs.
TEST_P(NoTerminalStart, EndsAtOnceWithAMessage) {
  const NoTerminal& c = GetParam();
  TempDir dir;
  PtyTerminal t(Exec(c.program, std::string(c.rest) + " 2>" + ShellQuote(dir / "stderr")), 25, 80, dir.Path(),
                {std::string("TERM=") + c.term});
  EXPECT_EQ(t.WaitForExit(5s), c.status) << Visible(t.Output());
  std::string said = db::ReadBytes(dir / "stderr");
  EXPECT_NE(said.find(c.stderrHolds), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(dir / "names.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NoTerminalStart,
    testing::Values(NoTerminal{"PrnStdinClosed", "keltoprn", " <&-", "xterm", 1,
                               "keltoprn needs a terminal: standard input is not one"},
                    NoTerminal{"AdrStdinClosed", "keltoadr", " <&-", "xterm", 1,
                               "keltoadr needs a terminal: standard input is not one"},
                    NoTerminal{"PrnStdinNull", "keltoprn", " </dev/null", "xterm", 1, "standard input is not one"},
                    NoTerminal{"AdrStdinFile", "keltoadr", " <" __FILE__, "xterm", 1, "standard input is not one"},
                    NoTerminal{"PrnDumb", "keltoprn", "", "dumb", 1, "keltoprn needs a terminal: TERM=dumb names none"},
                    NoTerminal{"AdrDumb", "keltoadr", "", "dumb", 1, "TERM=dumb names none"},
                    NoTerminal{"AdrUnknown", "keltoadr", "", "no-such-terminal", 1, "TERM=no-such-terminal names none"},
                    NoTerminal{"VersionNoKeyboard", "keltoprn", " --version <&-", "dumb", 0, ""},
                    NoTerminal{"HelpNoKeyboard", "keltoadr", " --help </dev/null", "dumb", 0, ""},
                    NoTerminal{"CommandHelpNoKeyboard", "keltoadr", " export --help <&-", "dumb", 0, ""}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace kelto::e2e
