// The printer test: the printer-ready screen under a heading, then one fixed
// label in double width, and straight back to the main menu.

#include <string_view>

#include "console/console.hpp"
#include "keltoprn/job_steps.hpp"
#include "keltoprn/label_jobs.hpp"

namespace kelto::keltoprn {
namespace {

// 24 characters fill a double-width line; the digit row shows where each
// column falls on the stock.
constexpr std::string_view kTestLabel[] = {
    kDoubleWidthOn,
    "Line 1 TEST - KELTO 5.01",
    "        Line 2",
    "123456789012345678901234",
    "                 -Thanks",
    "",
    "",
    kDoubleWidthOff,
};

}  // namespace

void PrinterTestLabel() {
  WaitForAlignment("T H I S    I S    A    P R I N T E R    T E S T    O N L Y");
  console::NamePrintout("printer test");
  for (std::string_view line : kTestLabel) console::PrinterLine(line);
  console::ClosePrinter();
}

}  // namespace kelto::keltoprn
