// Every label job and the printer test run from keltoprn's menu in a real
// terminal, the printer a file compared byte for byte, then the answer to
// the other-labels question.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "keltoprn_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

struct Place {
  int row, col;
  std::string text;
};

struct JobCase {
  std::string name;
  std::string menuKey;
  std::string maximum;         // the header's blinking maximum; "" when there is no header
  std::vector<Place> entries;  // typed where the cursor waits, each ended with Enter
  Place confirm;               // where the preview's answer is read (Enter accepts)
  std::vector<Place> preview;  // texts the preview shows
  std::string go;              // the key at the printer-ready screen
  std::string printed;
  std::string answer;  // bytes at the other-labels question; "" when it is not asked
};

void PrintTo(const JobCase& job, std::ostream* os) { *os << job.name; }

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

const std::string kStandardCopy =
    Lines({"Hello, World", "   three leading blanks, and a comma", "", "Caf\x82 au lait", "", ""});

const std::vector<JobCase> kJobs = {
    // clang-format off
    {"Standard", "1", "48",
     {{7, 53, "2"}, {11, 22, "Hello, World"}, {12, 22, "   three leading blanks, and a comma"}, {13, 22, ""},
      {14, 22, "Café au lait"}},
     {13, 18, ""},
     {{3, 25, "Hello, World"}, {4, 25, "   three leading blanks, and a comma"}, {6, 25, "Café au lait"},
      {24, 25, "Hello, World"}},
     "C", kStandardCopy + kStandardCopy, "Y"},
    {"DoubleSize", "2", "24",
     {{7, 53, "1"}, {11, 22, "DOUBLE, WIDE"}, {13, 22, "  two"}, {15, 22, ""}, {17, 22, "last"}},
     {13, 18, ""},
     {{3, 50, "DOUBLE, WIDE"}, {4, 50, "  two"}},
     "c", "\x1bW1\r\n" + Lines({"DOUBLE, WIDE", "  two", "", "last", "", ""}) + "\x1bW0\r\n", "n"},
    {"Compressed", "3", "48",
     {{7, 53, "1"}, {11, 22, "one"}, {12, 22, "two, three"}, {13, 22, "   four"}, {14, 22, ""}, {15, 22, "five"},
      {16, 22, "six"}, {17, 22, "seven"}, {18, 22, "eight"}},
     {13, 18, ""},
     {{3, 16, "one"}, {9, 16, "seven"}, {21, 16, "eight"}},
     "C",
     "\x1b\x0f\r\n" + Lines({"one", "two, three", "   four", "", "five", "six", "seven", "eight", "", ""}) +
         "\x12\r\n",
     "y"},
    {"Envelope", "4", "24",
     {{10, 22, "Jane Q. Public"}, {12, 22, "12 Main St, Apt 4"}, {14, 22, "Springfield, IL"}, {16, 36, "12345"}},
     {14, 18, ""},
     {{6, 41, "Jane Q. Public"}, {7, 41, "12 Main St, Apt 4"}, {8, 41, "Springfield, IL"}, {9, 50, "12345"}},
     "c",
     "\x1bW1\r\n" + Lines({"Jane Q. Public", "12 Main St, Apt 4", "Springfield, IL"}) + std::string(14, ' ') +
         "12345\r\n\x1bW0\r\n",
     "\r"},
    {"PrinterTest", "p", "", {}, {}, {}, "C",
     "\x1bW1\r\n" + Lines({"Line 1 TEST - KELTO 5.01", "        Line 2", "123456789012345678901234",
                           "                 -Thanks", "", ""}) + "\x1bW0\r\n",
     ""},
    // clang-format on
};

// From the menu to the moment the printout starts: header, entries typed
// where the cursor waits, the preview accepted, the printer-ready screen.
void RunToPrintout(TmuxTerminal& t, const JobCase& job) {
  t.Type(job.menuKey);
  if (!job.maximum.empty()) {
    ASSERT_TRUE(t.WaitFor(job.maximum, 4, 62)) << t.Dump();
    CellLook max = t.Cell(4, 62);
    EXPECT_TRUE(max.blink);
    EXPECT_EQ(max.fg, 15);
    EXPECT_EQ(max.bg, 4);
  }
  for (const Place& e : job.entries) {
    ASSERT_TRUE(t.WaitForCursor(e.row, e.col)) << "entry at " << e.row << "," << e.col << "\n" << t.Dump();
    t.Type(e.text);
    ASSERT_TRUE(t.WaitFor(e.text, e.row, e.col)) << t.Dump();
    t.Press("Enter");
  }
  if (!job.entries.empty()) {
    ASSERT_TRUE(t.WaitForCursor(job.confirm.row, job.confirm.col)) << t.Dump();
    for (const Place& p : job.preview) EXPECT_TRUE(t.WaitFor(p.text, p.row, p.col, 1s)) << p.text << "\n" << t.Dump();
    t.Press("Enter");
  }
  ASSERT_TRUE(t.WaitFor("PRESS 'C' TO START", 13, 32)) << t.Dump();
  // Nothing goes to the printer before the go-ahead.
  EXPECT_EQ(t.ReadFile("printer.out"), "");
  t.Type(job.go);
}

class LabelJobEndToEnd : public testing::TestWithParam<JobCase> {};

TEST_P(LabelJobEndToEnd, PrintsItsBytesThenAnswersTheQuestion) {
  const JobCase& job = GetParam();
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=printer.out"});
  ASSERT_TRUE(AtMainMenu(t));
  RunToPrintout(t, job);
  if (HasFatalFailure()) return;

  if (job.answer.empty()) {
    ASSERT_TRUE(AtMainMenu(t));
    EXPECT_EQ(Visible(t.ReadFile("printer.out")), Visible(job.printed));
    t.Type("7");
  } else {
    ASSERT_TRUE(t.WaitFor("WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ", 10, 20)) << t.Dump();
    t.WaitForFile("printer.out", job.printed);
    EXPECT_EQ(Visible(t.ReadFile("printer.out")), Visible(job.printed));
    EXPECT_FALSE(t.Cursor().visible);
    t.SendBytes(job.answer);
    if (job.answer == "Y" || job.answer == "y") {
      ASSERT_TRUE(AtMainMenu(t));
      t.Type("7");
    }
  }
  EXPECT_TRUE(t.WaitFor(kClosingText, 9, 44)) << t.Dump();
  EXPECT_TRUE(EndedRestored(t, 0));
}

INSTANTIATE_TEST_SUITE_P(Jobs, LabelJobEndToEnd, testing::ValuesIn(kJobs),
                         [](const testing::TestParamInfo<JobCase>& test_info) { return test_info.param.name; });

TEST(LabelJobEndToEnd, PrinterThatCannotBeOpenedEndsTheProgram) {
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=no-such-dir/printer.out"});
  ASSERT_TRUE(AtMainMenu(t));
  RunToPrintout(t, kJobs[0]);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ShowsFailureReport(t, "Device unavailable", "printer output"));
  t.Type("x");
  EXPECT_TRUE(EndedRestored(t, 1));
}

}  // namespace
}  // namespace kelto::e2e
