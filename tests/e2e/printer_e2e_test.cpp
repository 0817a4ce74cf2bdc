// keltoprn's printer test against printers that fail, and against one that
// is merely slow, in a real terminal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "keltoprn_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

const std::string kPrinterTestBytes =
    "\x1bW1\r\nLine 1 TEST - KELTO 5.01\r\n        Line 2\r\n123456789012345678901234\r\n"
    "                 -Thanks\r\n\r\n\r\n\x1bW0\r\n";

// The printer test from the menu up to the go-ahead at its printer-ready
// screen.
void StartPrinterTest(TmuxTerminal& t) {
  ASSERT_TRUE(AtMainMenu(t));
  t.Type("p");
  ASSERT_TRUE(t.WaitFor("PRESS 'C' TO START", 13, 32)) << t.Dump();
  t.Type("C");
}

struct FaultCase {
  std::string name;
  std::string printer;  // KELTO_PRINTER
  std::string message;
  bool readOnlyFile = false;  // printer names a file nobody may write
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PrinterFaultEndToEnd : public testing::TestWithParam<FaultCase> {};

TEST_P(PrinterFaultEndToEnd, EndsWithTheReport) {
  const FaultCase& fault = GetParam();
  std::string command = ShellQuote(ProgramPath("keltoprn"));
  if (fault.readOnlyFile && ::geteuid() == 0) {
    // Permissions do not stop root: run the program as nobody.
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "running as root without setpriv";
    command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
  }
  TmuxTerminal t(ReportingExit(command), {"KELTO_PRINTER=" + fault.printer});
  if (fault.readOnlyFile) {
    ::chmod(t.Dir().c_str(), 0755);
    std::ofstream(t.Dir() + "/" + fault.printer) << "kept";
    ::chmod((t.Dir() + "/" + fault.printer).c_str(), 0444);
  }
  StartPrinterTest(t);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ShowsFailureReport(t, fault.message, "printer output"));
  t.Press("Enter");
  EXPECT_TRUE(EndedRestored(t, 1));
  if (fault.readOnlyFile) {
    EXPECT_EQ(t.ReadFile(fault.printer), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, PrinterFaultEndToEnd,
                         testing::Values(FaultCase{"OutOfPaper", "/dev/full", "Out of paper"},
                                         FaultCase{"ReadOnlyFile", "printer.out", "Device I/O error", true},
                                         FaultCase{"CommandFails", "|false", "Device I/O error"},
                                         FaultCase{"CommandFailsAfterReading", "|cat >/dev/null; exit 3",
                                                   "Device I/O error"}),
                         [](const testing::TestParamInfo<FaultCase>& test_info) { return test_info.param.name; });

TEST(PrinterEndToEnd, SlowCommandGetsTheWholePrintoutBeforeTheProgramGoesOn) {
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=|sleep 2; cat > out.prn"});
  StartPrinterTest(t);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AtMainMenu(t, 8s));
  // The program waited for the command: the printout is whole already.
  EXPECT_EQ(Visible(t.ReadFile("out.prn")), Visible(kPrinterTestBytes));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

}  // namespace
}  // namespace kelto::e2e
