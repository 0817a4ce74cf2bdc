// The envelope job: its entry screen, the envelope preview and its one
// six-line label.

#include <string>
#include <vector>

#include "keltoprn/label_jobs.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoprn {
namespace {

class EnvelopeJobTest : public test::ConsoleTest {};

TEST_F(EnvelopeJobTest, EntryScreenCaptionsAndFields) {
  backend.Type("Ann Lee<Enter>1 Main St<Enter>Springfield, IL<Enter>");
  // The script ends while the job waits for the ZIP, and the exception leaves the screen as it
  // stood at that moment. That is how a half-finished entry screen can be examined.
  EXPECT_THROW(EnvelopeLabelJob(), console::ScriptExhausted);
  EXPECT_EQ(Row(3, 18, 62), "E N V E L O P E    A D D R E S S    K E L T O");
  EXPECT_EQ(Row(4, 62, 63), "24");
  EXPECT_EQ(Colors(4, 62, 63), "31,4");
  EXPECT_EQ(Row(7, 17, 63), "THIS OPTION ALLOWS YOU TO PRINT 1 ADDRESS LABEL");
  // A foreground above 15 is the colour less 16, blinking: 28 is 12 and the 31 above is 15. The
  // cell at column 49 is the digit 1.
  EXPECT_EQ(Colors(7, 48, 50), "15,1x1 28,0x1 15,1x1");
  EXPECT_EQ(Row(10, 5, 45), "           NAME: Ann Lee                 ");
  EXPECT_EQ(Row(12, 5, 45), " STREET ADDRESS: 1 Main St               ");
  EXPECT_EQ(Row(14, 5, 45), " CITY AND STATE: Springfield, IL         ");
  EXPECT_EQ(Row(16, 5, 46), "            ZIP:" + std::string(20, ' ') + "-     ");
  // The field covers columns 22 to 45. Typed text turns its cells back to 15 on 1, so the blank at
  // column 21 and the seven letters make 8 blue cells, and 17 red ones remain.
  EXPECT_EQ(Colors(10, 21, 46), "15,1x8 15,4x17 15,1x1");
  // Nothing is typed here yet, so all ten cells, 36 to 45, are still red. The hyphen stands in the
  // sixth, after room for five digits.
  EXPECT_EQ(Colors(16, 21, 46), "15,1x15 15,4x10 15,1x1");
  EXPECT_EQ(console::CursorRow(), 16);
  EXPECT_EQ(console::CursorColumn(), 36);
  for (int row : {8, 9, 11, 13, 15, 17}) EXPECT_EQ(Row(row), std::string(80, ' ')) << "row " << row;
}

// The hyphen is only drawn: typing writes over the field, and what stays
// of it on screen is not part of the ZIP.
TEST_F(EnvelopeJobTest, ZipTypedOverTheDrawnHyphen) {
  backend.Type("<Enter><Enter><Enter>123");
  EXPECT_THROW(EnvelopeLabelJob(), console::ScriptExhausted);
  EXPECT_EQ(Row(16, 36, 45), "123  -    ");
}

TEST_F(EnvelopeJobTest, PreviewDrawsTheEnvelopeWithTheAddress) {
  // Longer than the 24-column entry field on purpose: the name is kept whole, and from column 41
  // its 30 characters reach column 70 and overwrite the envelope's right border.
  const std::string longName = "A name of thirty characters ok";
  backend.Type(longName + "<Enter>1 Main St<Enter>Springfield, IL<Enter>12345<Enter>");
  EXPECT_THROW(EnvelopeLabelJob(), console::ScriptExhausted);
  const char* const kRows[] = {
      "",
      "                        ┌────────────────────────────────────────────┐          ",
      "                        │ ░░░░░░░░░                           ┌────┐ │          ",
      "                        │                                     │░▓▓░│ │          ",
      "                        │                                     └────┘ │          ",
      "                        │               A name of thirty characters ok          ",
      "                        │               1 Main St                    │          ",
      "                        │               Springfield, IL              │          ",
      "                        │                        12345               │          ",
      "                        │                                            │          ",
      " ╔═════════════════════╗└────────────────────────────────────────────┘          ",
      " ║ THIS IS THE WAY THE ║                                                        ",
      " ║ENVELOPE WILL APPEAR.║                                                        ",
      " ║    IS THIS OK?Y     ║                                                        ",
      " ╚═════════════════════╝                                                        ",
  };
  // The table starts with an empty entry for row 1, so row n is found at index n - 1. Row 1 itself
  // is checked with the blank rows below.
  for (int row = 2; row <= 15; ++row) EXPECT_EQ(Row(row), Cp(kRows[row - 1])) << "row " << row;
  for (int row : {1, 16, 25}) EXPECT_EQ(Row(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(Colors(2, 24, 71), "15,1x1 0,7x46 15,1x1");
  EXPECT_EQ(Colors(6, 41, 71), "0,7x30 15,1x1");
  EXPECT_EQ(Colors(14, 2, 24), "15,0x16 15,4x1 15,0x6");
  // The cursor rests on the Y already drawn as the answer, in the one red cell of the box.
  EXPECT_EQ(console::CursorRow(), 14);
  EXPECT_EQ(console::CursorColumn(), 18);
}

struct EnvelopeCase {
  const char* name;
  std::string keys;
  std::string bytes;
};

class EnvelopePrintTest : public test::ConsoleTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopePrintTest, OneLabelOfSixLines) {
  // The keys must carry the job through the four fields, the preview's answer and the printer
  // screen's C. A script that is too short would throw, and one that is too long would leave keys
  // behind.
  backend.Type(GetParam().keys);
  EnvelopeLabelJob();
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(backend.PrinterBytes(), GetParam().bytes);
  EXPECT_EQ(backend.Printouts(), 1);
  EXPECT_EQ(backend.PrintoutTitles(), std::vector<std::string>{"test envelope"});
  EXPECT_FALSE(backend.PrinterIsOpen());
}

// The blanks in front of the ZIP are printed even when the ZIP is empty, so that line is then 14
// blanks and not an empty line.
const std::string kFourteen(14, ' ');

// The six lines are ESC W1, four address lines and ESC W0, each ended by CR LF. Leading blanks and
// commas are printed as typed. The preview is accepted by y or a bare Enter and refused by N even
// with blanks around it. Each case's name becomes part of its test's name, so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, EnvelopePrintTest,
    ::testing::Values(
        EnvelopeCase{"EmptyZip", "Ann Lee<Enter><Enter>Springfield, IL<Enter><Enter>y<Enter>C",
                     "\x1BW1\r\nAnn Lee\r\n\r\nSpringfield, IL\r\n" + kFourteen + "\r\n\x1BW0\r\n"},
        EnvelopeCase{"FiveDigitZip", "  Ann, Lee<Enter>1 Main St<Enter>Springfield<Enter>12345<Enter><Enter>c",
                     "\x1BW1\r\n  Ann, Lee\r\n1 Main St\r\nSpringfield\r\n" + kFourteen + "12345\r\n\x1BW0\r\n"},
        // A refused preview starts with empty fields; only the second
        // address is printed.
        EnvelopeCase{
            "AfterRefusal",
            "Old<Enter>Old<Enter>Old<Enter>99999<Enter> N <Enter>New<Enter>St<Enter>City<Enter>1<Enter><Enter>C",
            "\x1BW1\r\nNew\r\nSt\r\nCity\r\n" + kFourteen + "1\r\n\x1BW0\r\n"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace kelto::keltoprn
