/*
 * Prints five records through the labels command onto sheet layouts and checks which cell each
 * label lands in. The names are written to the data directory first, then each case runs the
 * command, reads the words of the PDF back with their positions, and maps each first name to a
 * page and cell. Comparing that list with the expected one covers the cells skipped at the start,
 * the order of the labels and the move to the next page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keltoadr/batch/labels_request.hpp"
#include "labels_fixture.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/pdf_words.hpp"

namespace kelto::keltoadr::batch {
namespace {

using test::RunLabels;

// Both numbers count from 0, while --start counts from 1; cell is -1 for a word outside every
// outline.
struct Cell {
  int page, cell;
  bool operator==(const Cell&) const = default;
};

void PrintTo(const Cell& c, std::ostream* os) { *os << "page " << c.page << " cell " << c.cell; }

// The cell of layout whose outline holds the middle of word.
Cell CellOf(const kelto::test::PdfWord& word, const printout::sheets::LabelLayout& layout) {
  // PDF positions are in points, 72 to the inch, and the layout's boxes are in inches.
  double x = (word.x_min + word.x_max) / 2 / 72, y = (word.y_min + word.y_max) / 2 / 72;
  for (int slot = 0; slot < layout.LabelsPerPage(); ++slot) {
    printout::sheets::Box b = layout.Label(slot);
    if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height) return {word.page, slot};
  }
  return {word.page, -1};
}

struct Case {
  std::string layout;
  std::string start;
  std::vector<Cell> cells;  // of ALPHA, BRAVO, ... in turn
};

class LabelSheetsTest : public test::LabelsTest {};

TEST_F(LabelSheetsTest, StartLeavesTheFirstCellsEmptyAndTheRestFollowInOrder) {
  KELTO_NEED_PDFTOTEXT();
  const std::vector<std::string> first = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};
  std::vector<model::AddressRecord> records;
  // The last names AL, BR, CH, DE and EC sort as the list does, and none contains a first name
  // searched for below.
  for (const std::string& name : first)
    records.push_back(model::MakeRecord(name, name.substr(0, 2), "1 Main St", "Springfield IL 62701",
                                        static_cast<std::int16_t>(records.size() + 1)));
  WriteNames(records);
  const std::vector<Case> cases = {
      {"sheet-letter", "1", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {"sheet-letter", "29", {{0, 28}, {0, 29}, {1, 0}, {1, 1}, {1, 2}}},
      {"sheet-a4", "21", {{0, 20}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {"sheet-a4", "3", {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
      {"fixture-r-2x3", "5", {{0, 4}, {0, 5}, {1, 0}, {1, 1}, {1, 2}}},  // a maker's template: 6 labels
  };
  ::setenv("KELTO_TEMPLATES_DIR", (std::string(KELTO_FIXTURES) + "/templates").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout + " --start " + c.start);
    ASSERT_EQ(
        RunLabels({"--all", "--lines", "record", "--layout", c.layout, "--start", c.start, "--output", "sheet.pdf"})
            .status,
        0);
    kelto::test::PdfText pdf = kelto::test::ReadPdfText("sheet.pdf");
    printout::sheets::LabelLayout layout = LayoutNamed(c.layout);
    std::vector<Cell> cells;
    // A label missing or printed twice changes the length of cells, so the comparison fails for it
    // too.
    for (const std::string& name : first)
      for (const auto& word : pdf.Find(name)) cells.push_back(CellOf(word, layout));
    EXPECT_EQ(cells, c.cells);
    // No blank page may follow the last label.
    EXPECT_EQ(static_cast<int>(pdf.pages.size()), c.cells.back().page + 1);
  }
  // The template has 6 cells, so a start of 7 is refused.
  EXPECT_EQ(RunLabels({"--all", "--layout", "fixture-r-2x3", "--start", "7", "--output", "sheet.pdf"}).status, 2);
  ::unsetenv("KELTO_TEMPLATES_DIR");
}

}  // namespace
}  // namespace kelto::keltoadr::batch
