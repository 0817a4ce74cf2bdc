/*
 * Runs the printing of one chosen record against a scripted console and printer. The fixture opens
 * a one-record database and types a search into it, so chosen is filled before a test body starts.
 * Each test then prints that record and reads back the bytes, pauses and screen the backend
 * recorded.
 */
#include "keltoadr/print_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chosen_record.hpp"

namespace kelto::keltoadr {
namespace {

class PrintRecordTest : public test::ChosenRecordTest {
 protected:
  void SetUp() override {
    ChosenRecordTest::SetUp();
    Open({model::MakeRecord("JOHN", "SMITH", "12 Elm St", "Salem OR 97301", 1)});
    Choose("smith<Enter><Enter>");
  }
};

// Fields go out at full padded width, 10, 15, 25 and 30 characters, so SMITH carries ten blanks.
// Two empty lines make up the six.
const std::string kLabel =
    "JOHN      \r\n"
    "SMITH          \r\n"
    "12 Elm St                \r\n"
    "Salem OR 97301                \r\n"
    "\r\n"
    "\r\n";

TEST_F(PrintRecordTest, SendsSixLinesAtFullWidthThenPausesAndCloses) {
  PrintSelectedRecord(*chosen);
  EXPECT_EQ(backend.PrinterBytes(), kLabel);
  EXPECT_EQ(backend.Printouts(), 1);
  EXPECT_EQ(backend.PrintoutTitles(), std::vector<std::string>{"test label"});
  EXPECT_FALSE(backend.PrinterIsOpen());
  EXPECT_EQ(backend.Pauses(), 1);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(Row(4, 25, 56), Cp("│Print Selected Record to Label│"));
  EXPECT_EQ(Colors(4, 25, 56), "15,6");
}

TEST_F(PrintRecordTest, AFailingPrinterPropagatesClosedAndTheNextPrintWorks) {
  backend.FailPrinter("Device unavailable");
  EXPECT_EQ(model::test::FailureOf([&] { PrintSelectedRecord(*chosen); }), "Device unavailable");
  EXPECT_FALSE(backend.PrinterIsOpen());
  EXPECT_EQ(backend.PrinterBytes(), "");
  EXPECT_EQ(backend.Pauses(), 0);

  backend.RepairPrinter();
  PrintSelectedRecord(*chosen);
  EXPECT_EQ(backend.PrinterBytes(), kLabel);
  EXPECT_FALSE(backend.PrinterIsOpen());
}

}  // namespace
}  // namespace kelto::keltoadr
