// The printer test: its screen, its fixed label, and the way back to the
// main menu without the other-labels question.

#include <string>
#include <vector>

#include "system/failure.hpp"
#include "keltoprn/label_jobs.hpp"
#include "keltoprn/label_program.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoprn {
namespace {

class PrinterTestLabelTest : public test::ConsoleTest {};

TEST_F(PrinterTestLabelTest, PrinterReadyScreenUnderItsHeading) {
  // None of these keys starts the printout or leaves the screen: the call is still asking for a
  // key when the script runs out, which ends it with ScriptExhausted.
  backend.Type("<Enter><Esc>x");
  EXPECT_THROW(PrinterTestLabel(), console::ScriptExhausted);
  // The spaced-out heading is 58 characters, so 11 blanks on either side fill the row: 11 + 58 +
  // 11 = 80.
  EXPECT_EQ(Row(5, 1, 80),
            std::string(11, ' ') + "T H I S    I S    A    P R I N T E R    T E S T    O N L Y" + std::string(11, ' '));
  EXPECT_EQ(Colors(5, 1, 80), "15,1");
  EXPECT_EQ(Row(11, 28, 53), Cp("║ - Ensure PRINTER is ON ║"));
  EXPECT_EQ(Row(13, 28, 53), Cp("║ - PRESS 'C' TO START   ║"));
  EXPECT_EQ(backend.PrinterBytes(), "");
}

TEST_F(PrinterTestLabelTest, PrintsTheFixedLabel) {
  // The screen asks for 'C', but the small letter starts the printout as well.
  backend.Type("c");
  PrinterTestLabel();
  // W is no hex digit, so the escape \x1B ends before it and W1 follows as two plain characters.
  // Between the two escapes stand six lines, four of text and two empty, the widest 24 characters.
  EXPECT_EQ(backend.PrinterBytes(),
            "\x1BW1\r\n"
            "Line 1 TEST - KELTO 5.01\r\n"
            "        Line 2\r\n"
            "123456789012345678901234\r\n"
            "                 -Thanks\r\n"
            "\r\n"
            "\r\n"
            "\x1BW0\r\n");
  EXPECT_EQ(backend.Printouts(), 1);
  EXPECT_EQ(backend.PrintoutTitles(), std::vector<std::string>{"test printer test"});
  EXPECT_FALSE(backend.PrinterIsOpen());
}

// Run from the menu: after its printout the printer test is back at the
// menu; a label job goes on to the other-labels question.
struct FromMenuCase {
  const char* name;
  std::string keys;
  int row, col;
  std::string shown;
};

class FromMenuTest : public test::ConsoleTest, public ::testing::WithParamInterface<FromMenuCase> {};

TEST_P(FromMenuTest, WhereTheJobHandsOver) {
  const FromMenuCase& c = GetParam();
  backend.Type(c.keys);
  console::ConsoleBinding program(backend.Parts(), kProgramName);
  EXPECT_THROW(RunLabelProgram(), console::ScriptExhausted);
  // The last column is inclusive: the 25 characters of the menu's prompt, from column 27, end at
  // 27 + 25 - 1 = 51.
  EXPECT_EQ(test::RowBytes(backend.Shown(), c.row, c.col, c.col + static_cast<int>(c.shown.size()) - 1), c.shown);
  // The prompt alone would not show that the job had printed on its way there.
  EXPECT_FALSE(backend.PrinterBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Jobs, FromMenuTest,
                         ::testing::Values(FromMenuCase{"PrinterTest", "PC", 21, 27, "PRESS THE APPROPRIATE KEY"},
                                           FromMenuCase{"Standard", "11<Enter>a<Enter>b<Enter>c<Enter>d<Enter><Enter>C",
                                                        10, 20, "WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)?"},
                                           FromMenuCase{"Envelope", "4a<Enter>b<Enter>c<Enter>d<Enter><Enter>C", 10, 20,
                                                        "WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)?"}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Printer trouble is not the job's: it reaches the program's failure report.
TEST_F(PrinterTestLabelTest, PrinterFailureEndsInTheReport) {
  backend.FailPrinter("Device unavailable");
  backend.Type("PC<Enter>");
  console::ConsoleBinding program(backend.Parts(), kProgramName);
  try {
    RunLabelProgram();
    // A normal return fails here; an exception other than ProgramEnded passes the catch and fails
    // the test too.
    FAIL() << "the program went on";
  } catch (const console::ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  bool reported = false;
  // The report's row is left open, so each row is tried; the message must start in column 1 and
  // fills 18 columns.
  for (int row = 1; row <= console::Screen::kRows; ++row)
    reported |= test::RowBytes(backend.Shown(), row, 1, 18) == "Device unavailable";
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace kelto::keltoprn
