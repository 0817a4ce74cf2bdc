// keltoadr labels drawn on a .pdf or .png: the labels' own text, fitted,
// what did not fit told by name; and the calibration sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "keltoadr/batch/label_drawing.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "labels_fixture.hpp"
#include "printout/pdf_words.hpp"
#include "printout/sheets/label_layout.hpp"

namespace kelto::keltoadr::batch {
namespace {

using kelto::test::PdfText;
using kelto::test::PdfWord;
using kelto::test::ReadPdfText;
using test::RunLabels;

constexpr double kPt = 72;

// The cell of the layout whose outline holds the middle of the word.
int CellOf(const PdfWord& w, const printout::sheets::LabelLayout& layout) {
  double x = (w.x_min + w.x_max) / 2 / kPt, y = (w.y_min + w.y_max) / 2 / kPt;
  for (int slot = 0; slot < layout.LabelsPerPage(); ++slot) {
    printout::sheets::Box b = layout.Label(slot);
    if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height) return slot;
  }
  return -1;
}

LabelText Person(std::string who, std::vector<std::string> lines, bool cp437 = false) {
  LabelText label;
  label.Who = std::move(who);
  label.Lines = std::move(lines);
  label.Cp437 = cp437;
  return label;
}

class LabelDrawingTest : public test::LabelsTest {
 protected:
  void SetUp() override {
    test::LabelsTest::SetUp();
    ::setenv("KELTO_TEMPLATES_DIR", (std::string(KELTO_FIXTURES) + "/templates").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KELTO_TEMPLATES_DIR");
    test::LabelsTest::TearDown();
  }
};

// The postal lines as written, each person's copies in turn after the
// cells left empty; what fell short told once a person, by name.
TEST_F(LabelDrawingTest, Utf8LinesDrawnInTurnAndShortfallsNamedOnce) {
  KELTO_NEED_PDFTOTEXT();
  LabelsRequest request;
  request.layout = printout::sheets::Layout::SheetLetter;
  request.output = "drawn.pdf";
  request.start = 3;
  request.copies = 2;
  const std::vector<LabelText> people = {
      Person("Zoë Brontë", {"Zoë Brontë", "1 Main St"}),
      Person("Łukasz Żółć", {"Łukasz Żółć", std::string(200, 'W')}),
      Person("Νίκος Παπαδόπουλος", {"Νίκος Παπαδόπουλος", "Αθήνα"}),
  };
  LabelShortfalls shortfalls;
  LabelDrawing drawing(request, shortfalls);
  for (const LabelText& person : people) drawing.Add(person);
  drawing.Close();
  ASSERT_EQ(shortfalls.size(), 1u);
  EXPECT_EQ(shortfalls[0].Who, "Łukasz Żółć");
  EXPECT_NE(shortfalls[0].How.find("too wide at 6 points"), std::string::npos) << shortfalls[0].How;
  PdfText pdf = ReadPdfText("drawn.pdf");
  const std::vector<std::pair<std::string, std::vector<int>>> cells = {
      {"Zoë", {2, 3}}, {"Żółć", {4, 5}}, {"Παπαδόπουλος", {6, 7}}, {"Αθήνα", {6, 7}}};
  for (const auto& [word, expected] : cells) {
    std::vector<int> found;
    for (const PdfWord& w : pdf.Find(word)) found.push_back(CellOf(w, request.layout));
    EXPECT_EQ(found, expected) << word;
  }
}

TEST(Utf8Lines, ARecordsCodePage437LinesComeAsUtf8) {
  LabelText record = Person("Hans Müller",
                            {"Hans      M\x81ller",
                             "Stra\xe1"
                             "e 1"},
                            true);
  EXPECT_EQ(Utf8Lines(record), (std::vector<std::string>{"Hans      Müller", "Straße 1"}));
  LabelText postal = Person("Zoë", {"Zoë \x81"});
  EXPECT_EQ(Utf8Lines(postal), postal.Lines);  // as written, never read as code page 437
}

// A record's own lines, through the whole command: a line no size fits on
// a round label is cut and told with the person's name, and the status
// says so; the labels that fit are not named.
TEST_F(LabelDrawingTest, ACutLineIsToldByNameWithStatusOne) {
  KELTO_NEED_PDFTOTEXT();
  WriteNames({model::MakeRecord("Hans", "M\x81ller", "1 Main St", "Bonn", 1),
              model::MakeRecord("Wim", "Wouters", "2 Elm St", std::string(30, 'W'), 2)});
  test::Ran ran = RunLabels({"--all", "--layout", "fixture-round-9", "--output", "round.pdf"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("keltoadr labels: Wim Wouters: \"" + std::string(30, 'W') + "\" cut to \"WWW"),
            std::string::npos)
      << ran.err;
  EXPECT_EQ(ran.err.find("M\xc3\xbcller"), std::string::npos) << ran.err;
  EXPECT_EQ(ReadPdfText("round.pdf").Find("Müller").size(), 1u);
}

TEST_F(LabelDrawingTest, AlignmentSheetForNoOneToADrawing) {
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"--alignment", "--layout", "sheet-letter", "--output", "a.pdf"}, 0},
      {{"--alignment", "--layout", "fixture-round-9", "--output", "a.png"}, 0},
      {{"--alignment", "--output", "a.pdf"}, 0},  // the stock's labels
      {{"--alignment", "--all", "--layout", "sheet-letter", "--output", "a.pdf"}, 2},
      {{"--alignment", "--layout", "sheet-letter"}, 2},  // to the printer
      {{"--alignment", "--output", "a.prn"}, 2},
      {{"--all", "--outlines"}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    test::Ran ran = RunLabels(c.args);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    if (c.status == 2) {
      EXPECT_NE(ran.err.find("Usage"), std::string::npos) << ran.err;
    }
  }
  ASSERT_EQ(RunLabels({"--alignment", "--layout", "sheet-letter", "--output", "a.pdf"}).status, 0);
  PdfText pdf = ReadPdfText("a.pdf");
  ASSERT_EQ(pdf.pages.size(), 1u);
  EXPECT_EQ(pdf.Find("RIGHTmm,DOWNmm").size(), 1u);
}

}  // namespace
}  // namespace kelto::keltoadr::batch
