// Which labels a printout takes and how they fall on pages.

#include <gtest/gtest.h>

#include "package_streams.hpp"
#include "printout/sheets/page_plan.hpp"
#include "printout/escp/print_interpreter.hpp"

namespace kelto::test {
namespace {

// A planned page cut down to the two numbers the tests compare. The defaulted comparison lets
// EXPECT_EQ take whole vectors of them.
struct PageCount {
  int firstLabel;
  int labelCount;
  bool operator==(const PageCount&) const = default;
};

// GoogleTest prints the pages through this when a comparison fails, as {30, 1} and not as raw
// bytes. It has to sit in the namespace of PageCount to be found.
std::ostream& operator<<(std::ostream& os, const PageCount& p) {
  return os << "{" << p.firstLabel << ", " << p.labelCount << "}";
}

// Treats the stream as a single printout. The plans point back to the local vector of printouts,
// so only their numbers are copied out before it goes.
std::vector<PageCount> Pages(const std::string& stream, printout::sheets::Layout layout) {
  std::vector<printout::escp::PrintedStream> printouts{printout::escp::InterpretPrintStream(stream)};
  std::vector<PageCount> pages;
  for (const printout::sheets::PagePlan& p :
       printout::sheets::PlanPages(printouts, printout::sheets::LabelLayout(layout)))
    pages.push_back({p.firstLabel, p.labelCount});
  return pages;
}

// Runs a stream through the interpreter and the planner together, so a wrong feed shows here as a
// wrong label count.
TEST(PagePlan, LabelsTakenAndPagesFilled) {
  struct Case {
    const char* what;
    std::string stream;
    printout::sheets::Layout layout;
    std::vector<PageCount> pages;
  };
  // One line of text. StandardJob fills it up to four lines and adds two empty ones, so a copy
  // feeds 6 lines, the inch of one label.
  const std::string four = "ABCD";
  const std::vector<Case> cases = {
      {"one standard label", StandardJob({four}, 1), printout::sheets::Layout::Continuous, {{0, 1}}},
      // The mode lines feed the paper into a second label: the stock shows
      // it, a sheet does not spend a cell on it.
      {"double width on the stock", DoubleJob({four}, 1), printout::sheets::Layout::Continuous, {{0, 2}}},
      {"double width on a sheet", DoubleJob({four}, 1), printout::sheets::Layout::SheetLetter, {{0, 1}}},
      {"a compressed label runs over two inches",
       CompressedJob({"1", "2", "3", "4", "5", "6", "7", "8"}, 1),
       printout::sheets::Layout::SheetLetter,
       {{0, 2}}},
      {"nothing printed still gives a page", "", printout::sheets::Layout::Continuous, {{0, 1}}},
      {"12 labels of stock: an 11-inch page and one more",
       StandardJob({four}, 12),
       printout::sheets::Layout::Continuous,
       {{0, 11}, {11, 1}}},
      {"31 labels on Letter sheets of 30",
       StandardJob({four}, 31),
       printout::sheets::Layout::SheetLetter,
       {{0, 30}, {30, 1}}},
      {"22 labels on A4 sheets of 21", StandardJob({four}, 22), printout::sheets::Layout::SheetA4, {{0, 21}, {21, 1}}},
      {"a form feed passes a whole page of labels", "A\fB", printout::sheets::Layout::SheetLetter, {{0, 12}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pages(c.stream, c.layout), c.pages) << c.what;
}

// The three labels would fit on one Letter sheet of 30, yet the second printout must begin a sheet
// of its own.
TEST(PagePlan, EveryPrintoutStartsAPage) {
  std::vector<printout::escp::PrintedStream> printouts{printout::escp::InterpretPrintStream(StandardJob({"A"}, 2)),
                                                       printout::escp::InterpretPrintStream(StandardJob({"B"}, 1))};
  std::vector<printout::sheets::PagePlan> pages =
      printout::sheets::PlanPages(printouts, printout::sheets::LabelLayout(printout::sheets::Layout::SheetLetter));
  ASSERT_EQ(pages.size(), 2u);
  // A plan refers to its printout by address, so the vector given to PlanPages has to outlive the
  // plans unchanged.
  EXPECT_EQ(pages[0].printout, &printouts[0]);
  EXPECT_EQ(pages[1].printout, &printouts[1]);
  EXPECT_EQ(pages[1].labelCount, 1);
}

// Checks each cell against the sheet's edges and against its neighbours to the right and below,
// which is enough for a regular grid.
TEST(LabelLayout, SheetCellsLieOnTheSheetWithoutOverlapping) {
  for (printout::sheets::Layout layout : {printout::sheets::Layout::SheetLetter, printout::sheets::Layout::SheetA4}) {
    printout::sheets::LabelLayout sheet(layout);
    printout::sheets::Box page = sheet.Page(sheet.LabelsPerPage());
    for (int slot = 0; slot < sheet.LabelsPerPage(); ++slot) {
      printout::sheets::Box cell = sheet.Label(slot);
      EXPECT_GE(cell.x, 0);
      EXPECT_GE(cell.y, 0);
      EXPECT_LE(cell.x + cell.width, page.width);
      EXPECT_LE(cell.y + cell.height, page.height + 1e-9);
      // Slots run along rows of three, so slots 2, 5, 8 and so on end a row and have no right
      // neighbour.
      if (slot % 3 != 2) {
        EXPECT_LE(cell.x + cell.width, sheet.Label(slot + 1).x) << slot;
      }
      // The slot below is three further on; the last row has none. The 1e-9 allows for rounding in
      // the added heights.
      if (slot + 3 < sheet.LabelsPerPage()) {
        EXPECT_LE(cell.y + cell.height, sheet.Label(slot + 3).y + 1e-9) << slot;
      }
    }
  }
}

// A name has to match whole and in its case; other text gives nullopt, not a default layout.
TEST(LabelLayout, NamesOfTheLayouts) {
  EXPECT_EQ(printout::sheets::ParseLayout("continuous"), printout::sheets::Layout::Continuous);
  EXPECT_EQ(printout::sheets::ParseLayout("sheet-letter"), printout::sheets::Layout::SheetLetter);
  EXPECT_EQ(printout::sheets::ParseLayout("sheet-a4"), printout::sheets::Layout::SheetA4);
  EXPECT_EQ(printout::sheets::ParseLayout("sheet"), std::nullopt);
  EXPECT_EQ(printout::sheets::ParseLayout("Continuous"), std::nullopt);
}

}  // namespace
}  // namespace kelto::test
