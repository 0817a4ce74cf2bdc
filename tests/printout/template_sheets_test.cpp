// Printouts rendered on label templates: the fixture's sheets for the
// placement, the outlines and the clip; the library as Debian's glabels-data
// installs it for the sheets people buy, its papers and the list command.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "package_streams.hpp"
#include "pdf_words.hpp"
#include "png_pixels.hpp"
#include "printout/sheets/layout_choice.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "kelto-render/render_command.hpp"
#include "scratch_dir.hpp"
#include "support/scoped_env.hpp"

namespace kelto::test {
namespace {

constexpr double kPt = 72;
const std::string kFixtureDir = std::string(KELTO_FIXTURES) + "/templates";

bool HaveLibrary() { return printout::sheets::TemplateLibrary(printout::sheets::kInstalledTemplatesDir).Installed(); }
#define KELTO_NEED_TEMPLATES() \
  if (!HaveLibrary()) GTEST_SKIP() << "the label template library (glabels-data) is not installed"

// count labels of one line each, "CELL01", "CELL02", ...
std::string NumberedLabels(int count) {
  std::string stream;
  char text[16];
  for (int n = 1; n <= count; ++n) {
    std::snprintf(text, sizeof text, "CELL%02d", n);
    stream += StandardJob({text}, 1);
  }
  return stream;
}

PdfText RenderPdf(const std::string& stream, const printout::sheets::LabelLayout& layout, const ScratchDir& dir) {
  printout::render::RenderToFile({printout::escp::InterpretPrintStream(stream)}, layout, dir.File("out.pdf"));
  return ReadPdfText(dir.File("out.pdf"));
}

void ExpectWordAt(const PdfText& text, const std::string& word, int page, double left, double top) {
  auto found = text.Find(word);
  ASSERT_EQ(found.size(), 1u) << word;
  EXPECT_EQ(found[0].page, page) << word;
  EXPECT_NEAR(found[0].x_min, left, 0.5) << word;
  EXPECT_NEAR(LineTop(found[0]), top, 1.5) << word;
}

TEST(TemplateSheets, SeveralLayoutsFillInDocumentOrderThenTheNextSheet) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text = RenderPdf(
      NumberedLabels(5),
      printout::sheets::ChooseLayout("fixture two-layouts", printout::sheets::TemplateLibrary(kFixtureDir)), dir);
  ASSERT_EQ(text.pages.size(), 2u);
  EXPECT_NEAR(text.pages[0].width, 612, 0.01);
  // No markup margin: the print at each label's corner, its inch of feed in
  // the middle of the 1 1/2 inch label.
  const std::vector<std::pair<double, double>> corners = {{1, 1}, {1, 3}, {1, 6}, {4.5, 6}, {1, 1}};
  for (int n = 0; n < 5; ++n)
    ExpectWordAt(text, "CELL0" + std::to_string(n + 1), n / 4, corners[n].first * kPt,
                 (corners[n].second + 0.25) * kPt);
}

// Round labels of 2 inches, 9 point margin: the print starts in the square
// inside the circle and is cut off at its edge; the circles are drawn faintly.
TEST(TemplateSheets, RoundLabelOutlinedAndItsPrintClipped) {
  ScratchDir dir;
  std::string png = dir.File("round.png");
  printout::sheets::LabelLayout layout =
      printout::sheets::ChooseLayout("fixture round 9", printout::sheets::TemplateLibrary(kFixtureDir));
  layout.ShowOutlines(true);  // as kelto-render --outlines
  printout::render::RenderToFile({printout::escp::InterpretPrintStream(StandardJob({std::string(40, '\xdb')}, 1))},
                                 layout, png);
  PngPixels pixels(png, printout::render::kPngDotsPerInch);
  ASSERT_TRUE(pixels.Loaded());
  double side = (2 - 2 * 9.0 / kPt) / std::sqrt(2.0);
  double left = 1.5 - side / 2, top = 1.5, line = top + 0.05;  // the circle's centre at (1.5, 2)
  EXPECT_GT(pixels.Ink(left + 0.02, line, 0.05, 0.05), 0.9) << "the first character";
  EXPECT_LT(pixels.Ink(left - 0.08, line, 0.05, 0.05), 0.01) << "left of the print";
  EXPECT_GT(pixels.Ink(2.3, line, 0.05, 0.05), 0.9) << "inside the circle";
  EXPECT_LT(pixels.Ink(2.42, line, 0.06, 0.05), 0.01) << "outside the circle, inside its square";
  EXPECT_LT(pixels.Ink(2.5, line, 0.45, 0.05), 0.01) << "between the labels";
  EXPECT_LT(pixels.Ink(3.2, line, 0.5, 0.05), 0.01) << "the next label";
  EXPECT_GT(pixels.Marked(0.49, 1.95, 0.02, 0.1), 0.1) << "the outline at the circle's left";
  EXPECT_LT(pixels.Ink(0.49, 1.95, 0.02, 0.1), 0.01) << "faintly";
  EXPECT_GT(pixels.Marked(5.49, 7.95, 0.02, 0.1), 0.1) << "an unused label's outline";
}

// A real sheet's labels are cut already: without a preview's outlines
// only the print is drawn, on the template's labels and the built-in ones.
TEST(TemplateSheets, NoOutlinesUnlessAsked) {
  ScratchDir dir;
  std::string png = dir.File("plain.png");
  for (const char* name : {"fixture round 9", "fixture r-2x3", "sheet-letter"}) {
    SCOPED_TRACE(name);
    printout::sheets::LabelLayout layout =
        printout::sheets::ChooseLayout(name, printout::sheets::TemplateLibrary(kFixtureDir));
    printout::render::RenderToFile({printout::escp::InterpretPrintStream(StandardJob({"ABC"}, 1))}, layout, png);
    PngPixels pixels(png, printout::render::kPngDotsPerInch);
    ASSERT_TRUE(pixels.Loaded());
    printout::sheets::Box unused = layout.Label(1);
    EXPECT_EQ(pixels.Marked(unused.x - 0.02, unused.y, unused.width + 0.04, unused.height), 0);
  }
}

// A rounded label's print is clipped to its curve only when it reaches it:
// one group for the label whose line runs past the edge, none for the five
// that keep inside, and the long line still cut at the outline.
TEST(TemplateSheets, OnlyALabelReachingItsCurveIsClipped) {
  ScratchDir dir;
  printout::sheets::LabelLayout layout =
      printout::sheets::ChooseLayout("fixture r-2x3", printout::sheets::TemplateLibrary(kFixtureDir));
  std::vector<printout::escp::PrintedStream> printouts = {
      printout::escp::InterpretPrintStream(StandardJob({"SHORT"}, 5) + StandardJob({std::string(40, 'X')}, 1))};
  printout::render::RenderToFile(printouts, layout, dir.File("r.pdf"));
  std::ifstream file(dir.File("r.pdf"), std::ios::binary);
  std::string pdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t forms = 0;
  for (std::size_t at = pdf.find("/Form"); at != std::string::npos; at = pdf.find("/Form", at + 1)) ++forms;
  EXPECT_EQ(forms, 1u);
  printout::render::RenderToFile(printouts, layout, dir.File("r.png"));
  PngPixels pixels(dir.File("r.png"), printout::render::kPngDotsPerInch);
  ASSERT_TRUE(pixels.Loaded());
  printout::sheets::Box last = layout.Label(5);
  double line = layout.PrintOrigin(5).y + 0.05;
  EXPECT_GT(pixels.Ink(last.x + last.width - 0.3, line, 0.2, 0.05), 0.1) << "inside the label";
  EXPECT_LT(pixels.Ink(last.x + last.width + 0.02, line, 0.3, 0.05), 0.001) << "past its edge";
}

// Avery 5160: <Label-rectangle width="2.625in" height="1in">, a markup
// margin of 0.0625in, <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in"
// dx="2.78125in" dy="1in"/> on US-Letter.
TEST(TemplateSheets, Avery5160PlacesThirtyLabelsWhereItsNumbersSay) {
  KELTO_NEED_TEMPLATES();
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  PdfText text =
      RenderPdf(NumberedLabels(31),
                printout::sheets::ChooseLayout(
                    "avery-5160", printout::sheets::TemplateLibrary(printout::sheets::kInstalledTemplatesDir)),
                dir);
  ASSERT_EQ(text.pages.size(), 2u);
  const double x0 = 0.15625, y0 = 0.5, dx = 2.78125, dy = 1, margin = 0.0625;
  char word[16];
  for (int n = 0; n < 31; ++n) {
    std::snprintf(word, sizeof word, "CELL%02d", n + 1);
    int cell = n % 30;
    ExpectWordAt(text, word, n / 30, (x0 + cell % 3 * dx + margin) * kPt, (y0 + cell / 3 * dy + margin) * kPt);
  }
}

TEST(TemplateSheets, PapersOfTheLibrary) {
  KELTO_NEED_TEMPLATES();
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    const char* name;
    double width, height;  // points
    int labels;
  };
  const std::vector<Case> cases = {
      {"avery-5160", 612, 792, 30},        {"Avery L7160", 595.28, 841.89, 21},  // equiv 7160
      {"avery 5163", 612, 792, 10},        {"avery-3274.2", 612, 792, 20},       // round
      {"Avery L7163", 595.28, 841.89, 14},
  };
  printout::sheets::TemplateLibrary library(printout::sheets::kInstalledTemplatesDir);
  for (const Case& c : cases) {
    ScratchDir dir;
    printout::sheets::LabelLayout layout = ChooseLayout(c.name, library);
    EXPECT_EQ(layout.LabelsPerPage(), c.labels) << c.name;
    PdfText text = RenderPdf(StandardJob({"X"}, 1), layout, dir);
    ASSERT_EQ(text.pages.size(), 1u) << c.name;
    EXPECT_NEAR(text.pages[0].width, c.width, 0.01) << c.name;
    EXPECT_NEAR(text.pages[0].height, c.height, 0.01) << c.name;
  }
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Render(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = kelto_render::RunRenderCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(TemplateSheets, ListCommandFindsTheSheetsOfEveryWord) {
  KELTO_NEED_TEMPLATES();
  ScopedEnv installed(printout::sheets::kTemplatesDirVariable, nullptr);
  Outcome o = Render({"--list-layouts", "avery", "address", "letter"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string line, avery5160;
  std::getline(lines, line);
  EXPECT_TRUE(line.starts_with("LAYOUT")) << line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_TRUE(line.starts_with("Avery ")) << line;
    EXPECT_NE(line.find("US-Letter"), std::string::npos) << line;
    EXPECT_NE(line.find("Address"), std::string::npos) << line;
    if (line.starts_with("Avery 5160 ")) avery5160 = line;
  }
  EXPECT_GT(count, 10);
  std::istringstream fields(avery5160);
  std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
  EXPECT_EQ(words, (std::vector<std::string>{"Avery", "5160", "US-Letter", "2.625", "x", "1", "in", "30", "rectangle",
                                             "Address", "Labels"}));
  Outcome none = Render({"--list-layouts", "avery", "no-such-sheet"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "kelto-render: no label template matches 'avery no-such-sheet'\n");
}

}  // namespace
}  // namespace kelto::test
