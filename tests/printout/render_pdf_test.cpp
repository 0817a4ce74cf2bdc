// Rendered PDFs read back with pdftotext -bbox: the words, where they
// stand and how wide they are, in points.

#include <gtest/gtest.h>

#include <cmath>

#include "package_streams.hpp"
#include "pdf_words.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "scratch_dir.hpp"

namespace kelto::test {
namespace {

constexpr double kPt = 72;                      // points per inch
constexpr double kLine = kPt / 6;               // 6 lpi
constexpr double kTolerance = 0.5;              // points
constexpr double kStockLeft = 45;               // (carrier 1/2 + inset 1/8) inch
constexpr double kLabelTop = kPt / 16;          // the first line's top in its inch
// 45 + 576 = 621 points, the page width on continuous stock whatever the label holds.
constexpr double kPage = kStockLeft + 8 * kPt;  // the carriage's 8 inches

// Each stream is interpreted on its own and becomes a separate printout in one PDF. The file is
// always out.pdf in the caller's directory, so a second call with the same directory replaces the
// first drawing.
PdfText Render(const std::vector<std::string>& streams, printout::sheets::Layout layout, const ScratchDir& dir) {
  std::vector<printout::escp::PrintedStream> printouts;
  for (const std::string& s : streams) printouts.push_back(printout::escp::InterpretPrintStream(s));
  std::string pdf = dir.File("out.pdf");
  printout::render::RenderToFile(printouts, layout, pdf);
  return ReadPdfText(pdf);
}

// Every page's size, to 0.01 point.
::testing::AssertionResult PagesAre(const PdfText& text, const std::vector<PdfPageSize>& sizes) {
  // The count is compared first and the loop stops at the first difference, so neither list is
  // read past its end.
  bool same = text.pages.size() == sizes.size();
  for (std::size_t i = 0; same && i < sizes.size(); ++i)
    same = std::abs(text.pages[i].width - sizes[i].width) < 0.01 &&
           std::abs(text.pages[i].height - sizes[i].height) < 0.01;
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "pages:";
  for (const PdfPageSize& p : text.pages) failure << " " << p.width << " x " << p.height;
  return failure;
}

// Pages count from 0, and left and top are in points from the page's top left corner. The top has
// the wider tolerance of 1.5 points, still far less than the 12 points between lines, so a word on
// the wrong line fails.
void ExpectAt(const PdfWord& w, int page, double left, double top) {
  EXPECT_EQ(w.page, page) << w.text;
  EXPECT_NEAR(w.x_min, left, kTolerance) << w.text;
  EXPECT_NEAR(LineTop(w), top, 1.5) << w.text;
}

// The empty third line still takes its place, which puts SPRINGFIELD three lines (36 points) below
// JOHN.
const std::vector<std::string> kAddress = {"JOHN SMITH", "123 MAIN ST", "", "SPRINGFIELD"};

TEST(RenderPdf, ContinuousStockOneLabelPerInch) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob(kAddress, 2)}, printout::sheets::Layout::Continuous, dir);
  ASSERT_TRUE(PagesAre(text, {{kPage, 2 * kPt}}));
  auto john = text.Find("JOHN");
  auto springfield = text.Find("SPRINGFIELD");
  ASSERT_EQ(john.size(), 2u);
  ASSERT_EQ(springfield.size(), 2u);
  for (int copy = 0; copy < 2; ++copy) {
    ExpectAt(john[copy], 0, kStockLeft, copy * kPt + kLabelTop);
    ExpectAt(springfield[copy], 0, kStockLeft, copy * kPt + kLabelTop + 3 * kLine);
  }
  // Pica is 10 characters per inch, or 7.2 points each. "JOHN " is five characters, so SMITH
  // begins 36 points after it, and the 11 letters of SPRINGFIELD are 79.2 points wide.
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
  // A double-width character takes 14.4 points, twice a pica one, and a condensed one 7/120 inch,
  // or 4.2 points, so TINY is 16.8 points wide. The ZIP begins after 14 double-width blanks, at
  // 201.6 points.
  const std::vector<Case> cases = {
      {"pica", StandardJob({"NORMAL"}, 1), "NORMAL", 0, 6 * 7.2},
      {"double width", DoubleJob({"WIDE"}, 1), "WIDE", 0, 4 * 14.4},
      {"condensed", CompressedJob({"TINY"}, 1), "TINY", 0, 4 * 72 * 7.0 / 120},
      {"envelope ZIP after 14 double-width blanks", EnvelopeJob("N", "S", "C", "19901"), "19901", 14 * 14.4, 5 * 14.4},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so a drawing left by the case before cannot be read in place
    // of this one.
    ScratchDir dir;
    PdfText text = Render({c.stream}, printout::sheets::Layout::Continuous, dir);
    auto found = text.Find(c.word);
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_NEAR(found[0].x_min, kStockLeft + c.left, kTolerance) << c.what;
    EXPECT_NEAR(found[0].x_max - found[0].x_min, c.width, kTolerance) << c.what;
  }
}

// Print past the label's edge is on the page where the printer puts it.
TEST(RenderPdf, EveryCharacterWithinTheCarriageIsOnThePage) {
  KELTO_NEED_PDFTOTEXT();
  const std::string standard48 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv";
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> words;
    double right;  // points from the print origin to the last word's right edge
  };
  // The last two cases go up to the carriage's edge at 8 inches, or 960/120. 80 pica characters
  // fill it exactly, and 137 condensed ones take 137 * 7 = 959 of the 960 parts, so one more would
  // not fit. The ZIP+4 ends at 24 double-width characters: 14 blanks and its own 10.
  const std::vector<Case> cases = {
      {"printer test label",
       PrinterTestLabel(),
       {"Line", "1", "TEST", "-", "KELTO", "5.01", "2", "123456789012345678901234", "-Thanks"},
       24 * 14.4},
      {"48-character standard line", StandardJob({standard48}, 1), {standard48}, 48 * 7.2},
      {"envelope ZIP+4", EnvelopeJob("N", "S", "C", "97201-1234"), {"97201-1234"}, 24 * 14.4},
      {"80 pica characters, the carriage's width",
       StandardJob({std::string(80, 'W')}, 1),
       {std::string(80, 'W')},
       80 * 7.2},
      {"137 condensed characters",
       CompressedJob({std::string(137, 'c')}, 1),
       {std::string(137, 'c')},
       137 * 72 * 7.0 / 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    PdfText text = Render({c.stream}, printout::sheets::Layout::Continuous, dir);
    ASSERT_FALSE(text.pages.empty());
    EXPECT_NEAR(text.pages[0].width, kPage, 0.01);
    for (const std::string& word : c.words) EXPECT_FALSE(text.Find(word).empty()) << word;
    // The last word given is the one that reaches furthest right, so its right edge shows that
    // nothing was cut off or squeezed.
    auto last = text.Find(c.words.back());
    ASSERT_FALSE(last.empty());
    EXPECT_NEAR(last.back().x_max, kStockLeft + c.right, kTolerance);
  }
}

// A line longer than the carriage goes on at the left margin of the next
// line, as the printer prints it.
TEST(RenderPdf, PrintPastTheCarriageWrapsToTheNextLine) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  // The 80 letters use up all 576 points of the carriage, so NEXT has no room left on their line.
  // It must come back as a word of its own, 12 points lower.
  PdfText text = Render({StandardJob({std::string(80, 'W') + "NEXT"}, 1)}, printout::sheets::Layout::Continuous, dir);
  ASSERT_EQ(text.Find(std::string(80, 'W')).size(), 1u);
  ASSERT_EQ(text.Find("NEXT").size(), 1u);
  ExpectAt(text.Find(std::string(80, 'W'))[0], 0, kStockLeft, kLabelTop);
  ExpectAt(text.Find("NEXT")[0], 0, kStockLeft, kLabelTop + kLine);
}

TEST(RenderPdf, CodePage437TextComesOutAsItsCharacters) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  // In code page 437 byte 0x81 is ü and 0x9C is £. The literal is split before the 5 because a hex
  // escape takes in all the hex digits that follow it, and \x9c5 would be read as a single escape.
  PdfText text = Render({StandardJob({"Z\x81rich \x9c"
                                      "5"},
                                     1)},
                        printout::sheets::Layout::Continuous, dir);
  EXPECT_EQ(text.Find("Zürich").size(), 1u);
  EXPECT_EQ(text.Find("£5").size(), 1u);
}

TEST(RenderPdf, StockPagesAndPrintoutsFollowEachOther) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text =
      Render({StandardJob({"FIRST"}, 12), StandardJob({"SECOND"}, 1)}, printout::sheets::Layout::Continuous, dir);
  // A stock page holds at most 11 labels of an inch each, so 12 labels make a full page and one of
  // a single inch. The second printout starts a page of its own and does not fill up the one
  // before.
  ASSERT_TRUE(PagesAre(text, {{kPage, 11 * kPt}, {kPage, kPt}, {kPage, kPt}}));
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
  PdfText text = Render({StandardJob({"JOHN"}, 4)}, printout::sheets::Layout::SheetLetter, dir);
  ASSERT_TRUE(PagesAre(text, {{612, 792}}));
  auto john = text.Find("JOHN");
  ASSERT_EQ(john.size(), 4u);
  // Cells 2 5/8 x 1 inch, 2 3/4 inch apart, from 3/16 inch left and 1/2 top.
  double left = (3.0 / 16 + 1.0 / 8) * kPt, top = 0.5 * kPt + kLabelTop;
  // Left is 22.5 points and top 40.5, so the first row stands at 22.5, 220.5 and 418.5. Three
  // cells make a row, and the fourth label goes back to the left, an inch lower.
  ExpectAt(john[0], 0, left, top);
  ExpectAt(john[1], 0, left + 2.75 * kPt, top);
  ExpectAt(john[2], 0, left + 5.5 * kPt, top);
  ExpectAt(john[3], 0, left, top + kPt);
}

TEST(RenderPdf, A4SheetOfTwentyOneThenTheNext) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = Render({StandardJob({"ANN"}, 22)}, printout::sheets::Layout::SheetA4, dir);
  ASSERT_TRUE(PagesAre(text, {{595.28, 841.89}, {595.28, 841.89}}));
  auto ann = text.Find("ANN");
  ASSERT_EQ(ann.size(), 22u);
  // 63.5 x 38.1 mm cells, 66.04 mm apart, from 7.25 mm left and 15.15 mm
  // top; the inch of each label in the middle of its 1 1/2 inch cell.
  constexpr double kMm = kPt / 25.4;
  // The left adds the label's inset of 1/8 inch to the cell's edge. The top adds half of the spare
  // 1/2 inch, 18 points, and then the first line's place within the inch.
  double left = 7.25 * kMm + kPt / 8, top = 15.15 * kMm + 0.25 * kPt + kLabelTop;
  ExpectAt(ann[0], 0, left, top);
  // Three columns of seven rows make 21 cells, so index 20 is the last one, two columns across and
  // six rows down. Index 21 opens the second page at the first cell.
  ExpectAt(ann[20], 0, left + 2 * 66.04 * kMm, top + 6 * 38.1 * kMm);
  ExpectAt(ann[21], 1, left, top);
}

}  // namespace
}  // namespace kelto::test
