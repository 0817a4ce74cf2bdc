// Labels drawn from their own UTF-8 lines: read back with pdftotext -bbox
// and from the picture's pixels, so that what lands on the paper is tested,
// not what the drawing meant to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "printout/pdf_words.hpp"
#include "printout/png_pixels.hpp"
#include "printout/render/alignment_sheet.hpp"
#include "printout/render/drawn_labels.hpp"
#include "printout/render/label_fonts.hpp"
#include "printout/render/png_pages.hpp"
#include "printout/scratch_dir.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/layout_choice.hpp"
#include "printout/sheets/template_library.hpp"

namespace kelto::printout::render {
namespace {

using kelto::test::PdfText;
using kelto::test::PdfWord;
using kelto::test::ReadPdfText;
using kelto::test::ScratchDir;
using Lines = std::vector<std::string>;

constexpr double kPt = 72;
const std::string kFixtureDir = std::string(KELTO_FIXTURES) + "/templates";

sheets::LabelLayout Fixture(const std::string& name) {
  return sheets::ChooseLayout(name, sheets::TemplateLibrary(kFixtureDir));
}

// The labels drawn in turn; what each could not hold, label by label.
std::vector<Lines> Draw(const sheets::LabelLayout& layout, const std::string& path, const std::vector<Lines>& labels,
                        DrawnStyle style = {}, int skip = 0) {
  DrawnLabels drawn(layout, path, style);
  drawn.Skip(skip);
  std::vector<Lines> shortfalls;
  for (const Lines& label : labels) shortfalls.push_back(drawn.Add(label));
  drawn.Close();
  return shortfalls;
}

bool Inside(const PdfWord& w, const sheets::Box& b) {
  return w.x_min >= b.x * kPt && w.x_max <= (b.x + b.width) * kPt && w.y_min >= b.y * kPt &&
         w.y_max <= (b.y + b.height) * kPt;
}

std::string AllText(const PdfText& pdf) {
  std::string text;
  for (const PdfWord& w : pdf.words) text += w.text + " ";
  return text;
}

// cairo 1.16 loses a few hundred bytes when it subsets a CFF font such as
// Noto CJK into a PDF (a bare cairo program does too); the leak checker is
// told to look away for that drawing only.
class CairoSubsetLeakIgnored {
 public:
#if defined(__SANITIZE_ADDRESS__)
  CairoSubsetLeakIgnored() { __lsan_disable(); }
  ~CairoSubsetLeakIgnored() { __lsan_enable(); }
#endif
};

bool HaveFontFor(std::string_view utf8) { return ShapeLine(utf8).missing.empty(); }

TEST(DrawnLabels, NamesComeBackAsWrittenInEveryScript) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  const std::vector<std::string> names = {"Zoë",          "Brontë",  "Łukasz", "Żółć",
                                          "Παπαδόπουλος", "Дмитрий", "王秀英", "김민준"};
  std::vector<Lines> labels;
  for (const std::string& name : names) labels.push_back({name, "1 Main St"});
  std::vector<Lines> shortfalls;
  {
    [[maybe_unused]] CairoSubsetLeakIgnored ignored;
    shortfalls = Draw(sheets::Layout::SheetLetter, dir.File("names.pdf"), labels);
  }
  PdfText pdf = ReadPdfText(dir.File("names.pdf"));
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    if (HaveFontFor(names[i])) {
      EXPECT_EQ(pdf.Find(names[i]).size(), 1u);
      EXPECT_TRUE(shortfalls[i].empty());
    } else {  // no CJK font installed: told, never a box
      EXPECT_TRUE(pdf.Find(names[i]).empty());
      ASSERT_EQ(shortfalls[i].size(), 1u);
      EXPECT_NE(shortfalls[i][0].find("no installed font has U+"), std::string::npos) << shortfalls[i][0];
    }
  }
}

TEST(DrawnLabels, ACharacterNoFontHasIsToldAndTheRestDrawn) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  // U+0378 is unassigned: no font has it.
  std::vector<Lines> shortfalls = Draw(sheets::Layout::SheetLetter, dir.File("x.pdf"), {{"Ab\u0378cd"}});
  ASSERT_EQ(shortfalls[0].size(), 1u);
  EXPECT_EQ(shortfalls[0][0], "no installed font has U+0378 of \"Ab\u0378cd\", left out");
  EXPECT_EQ(ReadPdfText(dir.File("x.pdf")).Find("Abcd").size(), 1u);
}

// On avery-5160's twin, the fixture's rounded 3.5 x 2.5 inch labels with a
// 0.1 inch margin: what is too wide or too many is drawn smaller or closer,
// inside the label, and only past the floors cut and told.
TEST(DrawnLabels, LinesAreFittedInsideTheLabelAndCutOnlyPastTheFloor) {
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    const char* what;
    Lines lines;
    std::size_t shortfalls;
    const char* told;  // in the one shortfall
  };
  auto many = [](int n) {
    Lines lines;
    for (int i = 0; i < n; ++i) lines.push_back("Line" + std::to_string(i));
    return lines;
  };
  std::string wide;
  for (int i = 0; i < 5; ++i) wide += "Washington" + std::to_string(i) + " ";
  std::string too_wide;
  for (int i = 0; i < 30; ++i) too_wide += "W";
  for (int i = 0; i < 5; ++i) too_wide = too_wide + too_wide;
  const Case cases[] = {
      {"a line of 5 words wider than 3.3 inches at 10 points", {"Ann Lee", wide}, 0, ""},
      {"a line too wide even at 6 points", {"Ann Lee", too_wide}, 1, "too wide at 6 points"},
      {"20 lines: more than 6 an inch", many(20), 0, ""},
      {"40 lines: more than 10 an inch", many(40), 1, "40 lines, 23 fit on the label; left out: \"Line23\""},
  };
  sheets::LabelLayout layout = Fixture("fixture r-2x3");
  sheets::Box cell = layout.Label(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::vector<Lines> shortfalls = Draw(layout, dir.File("fit.pdf"), {c.lines});
    ASSERT_EQ(shortfalls[0].size(), c.shortfalls);
    if (c.shortfalls) {
      EXPECT_NE(shortfalls[0][0].find(c.told), std::string::npos) << shortfalls[0][0];
    }
    PdfText pdf = ReadPdfText(dir.File("fit.pdf"));
    ASSERT_FALSE(pdf.words.empty());
    for (const PdfWord& w : pdf.words) EXPECT_TRUE(Inside(w, cell)) << w.text << " at " << w.x_max << "," << w.y_max;
    // The drawn words are every line's, in order, down to the cut.
    std::size_t drawn =
        std::count_if(pdf.words.begin(), pdf.words.end(), [](const PdfWord& w) { return w.text.starts_with("Line"); });
    if (c.lines[0] == "Line0") {
      EXPECT_EQ(drawn, c.shortfalls ? 23u : c.lines.size());
    }
  }
}

TEST(DrawnLabels, AWideLineAloneIsDrawnSmaller) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  std::string wide = "Apartment";
  for (int i = 0; i < 4; ++i) wide += " Washington";
  Draw(sheets::Layout::SheetLetter, dir.File("w.pdf"), {{"Apartment", wide}});
  std::vector<PdfWord> words = ReadPdfText(dir.File("w.pdf")).Find("Apartment");
  ASSERT_EQ(words.size(), 2u);
  double plain = words[0].x_max - words[0].x_min, smaller = words[1].x_max - words[1].x_min;
  EXPECT_LT(smaller, plain * 0.95);
  EXPECT_GE(smaller, plain * 0.6 - 0.5);  // not below the 6 point floor
}

// Round labels: the lines stay in the square inside the circle.
TEST(DrawnLabels, TextOnARoundLabelStaysInsideTheCircle) {
  ScratchDir dir;
  std::string png = dir.File("round.png");
  std::string ws(60, 'W');
  std::vector<Lines> shortfalls = Draw(Fixture("fixture round 9"), png, {{ws, ws, ws, ws, ws, ws, ws, ws}});
  EXPECT_EQ(shortfalls[0].size(), 8u);  // each line cut
  kelto::test::PngPixels pixels(png, kPngDotsPerInch);
  ASSERT_TRUE(pixels.Loaded());
  double side = (2 - 2 * 9.0 / kPt) / std::sqrt(2.0);
  double left = 1.5 - side / 2, top = 2 - side / 2;  // the circle's centre at (1.5, 2)
  EXPECT_GT(pixels.Ink(left, top, side, side), 0.05) << "the lines";
  EXPECT_LT(pixels.Ink(0.5, 1, 2, top - 1 - 0.01), 0.001) << "above the square";
  EXPECT_LT(pixels.Ink(left + side + 0.01, 1, 2.5 - side / 2 - 0.01, 2), 0.001) << "right of it";
}

// The sheets' outlines only when asked for; the stock's always.
TEST(DrawnLabels, OutlinesOnlyWhenAskedOnASheet) {
  struct Case {
    sheets::LabelLayout layout;
    bool outlines;
    bool drawn;
  };
  const Case cases[] = {
      {Fixture("fixture r-2x3"), false, false},    {Fixture("fixture r-2x3"), true, true},
      {sheets::Layout::SheetLetter, false, false}, {sheets::Layout::SheetLetter, true, true},
      {sheets::Layout::Continuous, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layout.IsSheet()) + " outlines " + std::to_string(c.outlines));
    ScratchDir dir;
    Draw(c.layout, dir.File("o.png"), {{"Ann"}}, {.outlines = c.outlines, .offset = {}});
    kelto::test::PngPixels pixels(dir.File("o.png"), kPngDotsPerInch);
    ASSERT_TRUE(pixels.Loaded());
    // Left edge of the label, half way down, left of its text.
    sheets::Box b = c.layout.Label(0);
    double marked = pixels.Marked(b.x - 0.01, b.y + b.height / 2 - 0.05, 0.02, 0.1);
    if (c.drawn)
      EXPECT_GT(marked, 0.1);
    else
      EXPECT_EQ(marked, 0);
  }
}

// Every word lands where it did without the offset, moved by it, on each
// kind of layout: the stock's picture as much as a sheet.
TEST(DrawnLabels, AnOffsetMovesEveryWordByItsAmount) {
  KELTO_NEED_PDFTOTEXT();
  const std::vector<Lines> labels = {{"Ann Lee", "1 Main St"}, {"Bob Ray", "2 Elm Rd", "Dover"}};
  const sheets::PrintOffset offsets[] = {{2.5, -1.5}, {-3, 4}};
  for (const sheets::LabelLayout& layout : {sheets::LabelLayout(sheets::Layout::Continuous),
                                            sheets::LabelLayout(sheets::Layout::SheetA4), Fixture("fixture r-2x3")}) {
    SCOPED_TRACE(layout.IsSheet() ? "a sheet" : "the stock");
    ScratchDir dir;
    Draw(layout, dir.File("plain.pdf"), labels, {}, 4);
    PdfText plain = ReadPdfText(dir.File("plain.pdf"));
    for (const sheets::PrintOffset& offset : offsets) {
      SCOPED_TRACE(std::to_string(offset.RightMm) + "," + std::to_string(offset.DownMm));
      Draw(layout, dir.File("moved.pdf"), labels, {.outlines = false, .offset = offset}, 4);
      PdfText moved = ReadPdfText(dir.File("moved.pdf"));
      ASSERT_EQ(moved.words.size(), plain.words.size());
      ASSERT_EQ(plain.words.size(), 11u);
      for (std::size_t i = 0; i < plain.words.size(); ++i) {
        EXPECT_EQ(moved.words[i].text, plain.words[i].text);
        EXPECT_NEAR(moved.words[i].x_min - plain.words[i].x_min, offset.RightMm / 25.4 * kPt, 0.05);
        EXPECT_NEAR(moved.words[i].y_min - plain.words[i].y_min, offset.DownMm / 25.4 * kPt, 0.05);
      }
    }
  }
}

// A sheet with no label before a later one's is held back, then given; an
// empty batch is one blank page; the stock's last page ends with its label.
TEST(DrawnLabels, PagesFollowThePrinterStreamsPlan) {
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    sheets::LabelLayout layout;
    int skip, labels;
    std::vector<double> heights;  // of the pages, in inches
  };
  const Case cases[] = {
      {sheets::Layout::SheetLetter, 31, 1, {11, 11}},
      {sheets::Layout::SheetLetter, 29, 2, {11, 11}},
      {sheets::Layout::SheetLetter, 0, 0, {11}},
      {sheets::Layout::Continuous, 0, 14, {11, 3}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::vector<Lines> labels(static_cast<std::size_t>(c.labels), Lines{"Ann"});
    Draw(c.layout, dir.File("p.pdf"), labels, {}, c.skip);
    PdfText pdf = ReadPdfText(dir.File("p.pdf"));
    std::vector<double> heights;
    for (const auto& page : pdf.pages) heights.push_back(page.height / kPt);
    EXPECT_EQ(heights, c.heights) << c.skip << " skipped, " << c.labels << " labels";
    EXPECT_EQ(static_cast<int>(pdf.Find("Ann").size()), c.labels);
  }
}

// The calibration sheet: a cross at every label's centre, the ruler's
// scales at the corner, and the words; moved whole by an offset.
TEST(AlignmentSheet, MarksEveryCentreAndTellsHowToMeasure) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  for (const sheets::LabelLayout& layout :
       {sheets::LabelLayout(sheets::Layout::SheetLetter), Fixture("fixture round 9")}) {
    for (sheets::PrintOffset offset : {sheets::PrintOffset{}, sheets::PrintOffset{5, -2.5}}) {
      double dx = offset.RightMm / 25.4, dy = offset.DownMm / 25.4;
      DrawAlignmentSheet(layout, offset, dir.File("a.png"));
      kelto::test::PngPixels pixels(dir.File("a.png"), kPngDotsPerInch);
      ASSERT_TRUE(pixels.Loaded());
      for (int slot = 0; slot < layout.LabelsPerPage(); ++slot) {
        sheets::Box b = layout.Label(slot);
        double cx = b.x + b.width / 2 + dx, cy = b.y + b.height / 2 + dy;
        EXPECT_GT(pixels.Ink(cx - 0.05, cy - 0.01, 0.1, 0.02), 0.2) << "the cross of " << slot;
        EXPECT_LT(pixels.Ink(cx - 0.35, cy - 0.05, 0.1, 0.1), 0.01) << "beside it";
      }
      DrawAlignmentSheet(layout, offset, dir.File("a.pdf"));
      PdfText pdf = ReadPdfText(dir.File("a.pdf"));
      ASSERT_EQ(pdf.pages.size(), 1u);
      std::string text = AllText(pdf);
      EXPECT_NE(text.find("--offset RIGHTmm,DOWNmm"), std::string::npos) << text;
      ASSERT_EQ(pdf.Find("cm").size(), 6u);                                    // 1 to 6 cm along the top
      ASSERT_EQ(pdf.Find("in").size(), 3u);                                    // 1 to 3 in down the left
      EXPECT_NEAR(pdf.Find("cm")[0].x_min, (10.5 / 25.4 + dx) * kPt + 8, 10);  // after "1"
    }
  }
}

}  // namespace
}  // namespace kelto::printout::render
