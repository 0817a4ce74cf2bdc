// Rendered PDFs read back with pdftotext -bbox: the words, where they
// stand and how wide they are, in points.

#include <gtest/gtest.h>

#include <cmath>

#include "package_streams.hpp"
#include "pdf_words.hpp"
#include "printout/print_interpreter.hpp"
#include "printout/print_renderer.hpp"
#include "scratch_dir.hpp"

namespace kelto::test {
namespace {

constexpr double kPt = 72;             // points per inch
constexpr double kLine = kPt / 6;      // 6 lpi
constexpr double kTolerance = 0.5;     // points
constexpr double kStockLeft = 45;      // (carrier 1/2 + inset 1/8) inch
constexpr double kLabelTop = kPt / 16; // the first line's top in its inch

PdfText Render(const std::vector<std::string>& streams, Layout layout, const ScratchDir& dir) {
  std::vector<PrintedStream> printouts;
  for (const std::string& s : streams) printouts.push_back(InterpretPrintStream(s));
  std::string pdf = dir.File("out.pdf");
  RenderToFile(printouts, layout, pdf);
  return ReadPdfText(pdf);
}

// Every page's size, to 0.01 point.
::testing::AssertionResult PagesAre(const PdfText& text, const std::vector<PdfPageSize>& sizes) {
  bool same = text.pages.size() == sizes.size();
  for (std::size_t i = 0; same && i < sizes.size(); ++i)
    same = std::abs(text.pages[i].width - sizes[i].width) < 0.01 && std::abs(text.pages[i].height - sizes[i].height) < 0.01;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "pages:";
  for (const PdfPageSize& p : text.pages) failure << " " << p.width << " x " << p.height;
  return failure;
}

void ExpectAt(const PdfWord& w, int page, double left, double top) {
  EXPECT_EQ(w.page, page) << w.text;
  EXPECT_NEAR(w.x_min, left, kTolerance) << w.text;
  EXPECT_NEAR(LineTop(w), top, 1.5) << w.text;
}

const std::vector<std::string> kAddress = {"JOHN SMITH", "123 MAIN ST", "", "SPRINGFIELD"};

TEST(RenderPdf, ContinuousStockOneLabelPerInch) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob(kAddress, 2)}, Layout::Continuous, dir);
  ASSERT_TRUE(PagesAre(text, {{4.5 * kPt, 2 * kPt}}));
  auto john = text.Find("JOHN");
  auto springfield = text.Find("SPRINGFIELD");
  ASSERT_EQ(john.size(), 2u);
  ASSERT_EQ(springfield.size(), 2u);
  for (int copy = 0; copy < 2; ++copy) {
    ExpectAt(john[copy], 0, kStockLeft, copy * kPt + kLabelTop);
    ExpectAt(springfield[copy], 0, kStockLeft, copy * kPt + kLabelTop + 3 * kLine);
  }
  EXPECT_NEAR(text.Find("SMITH").at(0).x_min, kStockLeft + 5 * 7.2, kTolerance);
  EXPECT_NEAR(springfield[0].x_max - springfield[0].x_min, 11 * 7.2, kTolerance);
}

TEST(RenderPdf, EachCharacterAtItsPitch) {
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    const char* what;
    std::string stream;
    std::string word;
    double left;   // points from the label's print origin
    double width;  // points
  };
  const std::vector<Case> cases = {
      {"pica", StandardJob({"NORMAL"}, 1), "NORMAL", 0, 6 * 7.2},
      {"double width", DoubleJob({"WIDE"}, 1), "WIDE", 0, 4 * 14.4},
      {"condensed", CompressedJob({"TINY"}, 1), "TINY", 0, 4 * 72 * 7.0 / 120},
      {"envelope ZIP after 14 double-width blanks", EnvelopeJob("N", "S", "C", "19901"), "19901", 14 * 14.4,
       5 * 14.4},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    PdfText text = Render({c.stream}, Layout::Continuous, dir);
    auto found = text.Find(c.word);
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_NEAR(found[0].x_min, kStockLeft + c.left, kTolerance) << c.what;
    EXPECT_NEAR(found[0].x_max - found[0].x_min, c.width, kTolerance) << c.what;
  }
}

TEST(RenderPdf, CodePage437TextComesOutAsItsCharacters) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob({"Z\x81rich \x9c" "5"}, 1)}, Layout::Continuous, dir);
  EXPECT_EQ(text.Find("Zürich").size(), 1u);
  EXPECT_EQ(text.Find("£5").size(), 1u);
}

TEST(RenderPdf, StockPagesAndPrintoutsFollowEachOther) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob({"FIRST"}, 12), StandardJob({"SECOND"}, 1)}, Layout::Continuous, dir);
  ASSERT_TRUE(PagesAre(text, {{4.5 * kPt, 11 * kPt}, {4.5 * kPt, kPt}, {4.5 * kPt, kPt}}));
  auto first = text.Find("FIRST");
  ASSERT_EQ(first.size(), 12u);
  ExpectAt(first[10], 0, kStockLeft, 10 * kPt + kLabelTop);
  ExpectAt(first[11], 1, kStockLeft, kLabelTop);
  ASSERT_EQ(text.Find("SECOND").size(), 1u);
  ExpectAt(text.Find("SECOND")[0], 2, kStockLeft, kLabelTop);
}

TEST(RenderPdf, LetterSheetTakesEachLabelInTheNextCell) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob({"JOHN"}, 4)}, Layout::SheetLetter, dir);
  ASSERT_TRUE(PagesAre(text, {{612, 792}}));
  auto john = text.Find("JOHN");
  ASSERT_EQ(john.size(), 4u);
  // Cells 2 5/8 x 1 inch, 2 3/4 inch apart, from 3/16 inch left and 1/2 top.
  double left = (3.0 / 16 + 1.0 / 8) * kPt, top = 0.5 * kPt + kLabelTop;
  ExpectAt(john[0], 0, left, top);
  ExpectAt(john[1], 0, left + 2.75 * kPt, top);
  ExpectAt(john[2], 0, left + 5.5 * kPt, top);
  ExpectAt(john[3], 0, left, top + kPt);
}

TEST(RenderPdf, A4SheetOfTwentyOneThenTheNext) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob({"ANN"}, 22)}, Layout::SheetA4, dir);
  ASSERT_TRUE(PagesAre(text, {{595.28, 841.89}, {595.28, 841.89}}));
  auto ann = text.Find("ANN");
  ASSERT_EQ(ann.size(), 22u);
  // 63.5 x 38.1 mm cells, 66.04 mm apart, from 7.25 mm left and 15.15 mm
  // top; the inch of each label in the middle of its 1 1/2 inch cell.
  constexpr double kMm = kPt / 25.4;
  double left = 7.25 * kMm + kPt / 8, top = 15.15 * kMm + 0.25 * kPt + kLabelTop;
  ExpectAt(ann[0], 0, left, top);
  ExpectAt(ann[20], 0, left + 2 * 66.04 * kMm, top + 6 * 38.1 * kMm);
  ExpectAt(ann[21], 1, left, top);
}

}  // namespace
}  // namespace kelto::test
