// The command interpreter, the switch to another program, the end, and the
// failure report that ends a program.

#include <cstdlib>
#include <optional>
#include <string>

#include "support/console_fixture.hpp"
#include "support/scoped_env.hpp"

namespace kelto::test {
namespace {

using ProcessTest = ConsoleTest;

// The scripted backend ends a program by throwing ProgramEnded, so a test can go on and look at
// the status. No value means that f returned; other exceptions pass through. As f is a plain
// function pointer, the lambdas given to it cannot capture anything.
std::optional<int> EndStatus(void (*f)()) {
  try {
    f();
  } catch (const console::ProgramEnded& e) {
    return e.status;
  }
  return std::nullopt;
}

// The cursor stands behind "abc" on row 10, so the report has to start on a fresh row. Message,
// blank row and prompt then fill rows 11 to 13 and leave the earlier text alone.
TEST_F(ProcessTest, TheFailureReportEndsTheProgramAfterAKey) {
  console::Locate(10, 5);
  console::PrintText("abc");
  console::PrinterText("half a label");
  backend.Type("x");
  std::optional<int> status;
  try {
    console::ReportFailure(sys::Failure("Device timeout", "printer output"));
  } catch (const console::ProgramEnded& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Row(10, 1, 8), "    abc ") << "the screen stays as it was";
  EXPECT_EQ(Row(11), "Device timeout in test (printer output)" + std::string(41, ' '));
  EXPECT_EQ(Row(12), std::string(80, ' '));
  EXPECT_EQ(Row(13, 1, 32), "Hit any key to return to system ");
  EXPECT_EQ(backend.KeysLeft(), 0u) << "one key was waited for";
  EXPECT_FALSE(backend.PrinterIsOpen()) << "the printout was closed";
  EXPECT_EQ(RowBytes(backend.Shown(), 13, 1, 31), "Hit any key to return to system") << "shown while it waits";
}

// With no key scripted the wait throws ScriptExhausted, which shows that the report does wait and
// that its text is drawn beforehand.
TEST_F(ProcessTest, TheFailureReportWaitsForItsKey) {
  EXPECT_THROW(console::ReportFailure(sys::Failure("File not found", "RunProgram")), console::ScriptExhausted);
  EXPECT_EQ(Row(2, 1, 39), "File not found in test (RunProgram)    ");
}

TEST_F(ProcessTest, TheReportWaitsForAKeyOfItsOwn) {
  // An extended key ends the report whole; and half of one that WaitKey
  // still holds from before the failure does not stand for the key.
  backend.Type("<F1>");
  EXPECT_EQ(EndStatus([] { console::ReportFailure(sys::Failure("Device fault", "printer output")); }), 1);
  EXPECT_EQ(backend.KeysLeft(), 0u);

  backend.Type("<Up>x");
  // This takes only the first half of <Up>; the scan code 72 is still held when the report begins
  // and has to be passed over.
  EXPECT_EQ(console::WaitKey(), std::string(1, '\0'));
  EXPECT_EQ(EndStatus([] { console::ReportFailure(sys::Failure("Device fault", "printer output")); }), 1);
  EXPECT_EQ(backend.KeysLeft(), 0u) << "the report waited for x";
}

// A null comspec or shell stands for a variable that is not set, which is a different case from an
// empty one.
struct ShellCase {
  const char* name;
  const char* comspec;
  const char* shell;
  const char* runs;
};

// The order is COMSPEC, then SHELL, then /bin/sh, and an empty COMSPEC is passed over as if it
// were not set.
TEST_F(ProcessTest, StartShellRunsComspecElseShellElseBinSh) {
  const ShellCase cases[] = {
      {"COMSPEC set", "/usr/bin/comspec-shell", "/bin/bash", "/usr/bin/comspec-shell"},
      {"only SHELL set", nullptr, "/bin/bash", "/bin/bash"},
      {"COMSPEC empty", "", "/bin/bash", "/bin/bash"},
      {"neither set", nullptr, nullptr, "/bin/sh"},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv comspec("COMSPEC", c.comspec);
    ScopedEnv shell("SHELL", c.shell);
    // The cases share one backend whose list of runs keeps growing, so each case checks that
    // exactly one was added.
    std::size_t before = backend.ShellRuns().size();
    console::StartShell();
    ASSERT_EQ(backend.ShellRuns().size(), before + 1);
    EXPECT_EQ(backend.ShellRuns().back(), c.runs);
  }
}

// The screen contents are unchanged, so a test for changes alone would skip the redraw; StartShell
// has to force one at the next key read.
TEST_F(ProcessTest, AfterTheShellTheScreenIsShownAgainWhole) {
  console::PrintText("menu");
  console::StartShell();
  int shows = backend.Shows();
  backend.TypeAhead("x");
  console::ReadKey();  // nothing changed on the screen, but the shell drew over it
  EXPECT_EQ(backend.Shows(), shows + 1);
}

TEST_F(ProcessTest, AShellThatCannotStartIsAFailure) {
  backend.FailShell("Illegal function call");
  try {
    console::StartShell();
    FAIL() << "no failure";
  } catch (const sys::Failure& f) {
    EXPECT_EQ(f.Message(), "Illegal function call");
  }
}

// The printer is closed although the switch then fails, so a caller that catches the failure finds
// the printout already ended.
TEST_F(ProcessTest, RunProgramOfAMissingProgramIsFileNotFound) {
  console::PrinterText("a");
  try {
    console::RunProgram("keltoadr");
    FAIL() << "RunProgram returned";
  } catch (const sys::Failure& f) {
    EXPECT_EQ(f.Message(), "File not found");
  }
  EXPECT_FALSE(backend.PrinterIsOpen()) << "files are closed before the switch";
}

// A successful switch does not return. The backend throws ProgramReplaced in its place, with the
// full path made from the bare name and the program's directory.
TEST_F(ProcessTest, RunProgramStartsTheProgramFromTheProgramsOwnDirectory) {
  backend.AddProgram("keltoadr");
  try {
    console::RunProgram("keltoadr");
    FAIL() << "RunProgram returned";
  } catch (const console::ProgramReplaced& r) {
    EXPECT_EQ(r.path, "/scripted/keltoadr");
  }
}

// The status is 0 unless one is given. The second call runs with the printer already closed, so
// ending must work without an open printout too.
TEST_F(ProcessTest, EndProgramClosesThePrinterAndEndsWithItsStatus) {
  console::PrinterText("a");
  EXPECT_EQ(EndStatus([] { console::EndProgram(); }), 0);
  EXPECT_FALSE(backend.PrinterIsOpen());
  EXPECT_EQ(EndStatus([] { console::EndProgram(3); }), 3);
}

}  // namespace
}  // namespace kelto::test
