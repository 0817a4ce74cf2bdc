// A Google Contacts export of the shapes people's address books have, made
// into labels through the command line as a user makes holiday cards: drawn
// in UTF-8 on avery-5160, each line read back with pdftotext -bbox inside
// its cell, and on continuous stock in the pitch each label needs, every
// label one inch; the one line too long for either is told by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "keltoadr/batch/label_fit.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "labels_fixture.hpp"
#include "printout/pdf_words.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/template_library.hpp"

namespace kelto::keltoadr::batch {
namespace {

using Lines = std::vector<std::string>;
using kelto::test::PdfText;
using kelto::test::PdfWord;
using test::RunLabels;

const std::string kExport = std::string(KELTO_FIXTURES) + "/contacts/google-holiday.csv";
constexpr double kPt = 72;
constexpr std::size_t kCutAt = 57;  // the condensed columns of a stock label

struct Person {
  const char* who;
  Lines lines;        // the postal label, UTF-8, at home in the United States
  const char* pitch;  // on continuous stock
};

// In the file's order.
const std::vector<Person> kPeople = {
    // Neither the long street nor the long first name is cut.
    {"Rosalind Okafor", {"Rosalind Okafor", "3585 Washington Blvd Apt 9", "Arlington VA 22201"}, "pica"},
    {"Christopher Lindqvist", {"Christopher Lindqvist", "17 Elm St", "Columbus OH 43215"}, "pica"},
    {"Northwind Garden Supply", {"Northwind Garden Supply", "400 Harbor Way", "Seattle WA 98101"}, "pica"},
    {"Dr. Harold J. Whitaker Jr.", {"Dr. Harold J. Whitaker Jr.", "22 Birch Ln", "Madison WI 53703"}, "pica"},
    {"Priya Raman",
     {"Priya Raman", "Lakeside Family Dental and Orthodontics", "88 Pier Rd", "Duluth MN 55802"},
     "elite"},
    {"Émile Tremblay", {"Émile Tremblay", "1200 Rue Sainte-Catherine O", "Montréal QC H3B 1K9", "CANADA"}, "pica"},
    {"Gretchen Albright", {"Gretchen Albright", "Rear Cottage", "450 Industrial Ave", "Boise ID 83702"}, "pica"},
    {"Zoë Brontë", {"Zoë Brontë", "5 Oak St", "Portland OR 97201"}, "pica"},
    {"Łukasz Żółć", {"Łukasz Żółć", "ul. Długa 12 m. 4", "00-238 Warszawa", "POLAND"}, "pica"},
    {"Νίκος Παπαδόπουλος", {"Νίκος Παπαδόπουλος", "Ερμού 25", "105 63 Αθήνα", "GREECE"}, "pica"},
    {"王小明", {"王小明", "建国路88号", "北京 100022", "CHINA"}, "pica"},
    {"Ingrid Castellanos",
     {"Ingrid Castellanos", "Riverside Plaza North Tower, Penthouse Suite 4100", "Chicago IL 60606"},
     "condensed print"},
    {"Bartholomew Featherstonehaugh",
     {"Bartholomew Featherstonehaugh",
      "Hangar 3, Municipal Airport Industrial Park, 12500 Old Airport Frontage Road South", "Tulsa OK 74115"},
     "condensed print"},
};
const std::size_t kCut = kPeople.size() - 1;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool Inside(const PdfWord& w, const printout::sheets::Box& b) {
  return w.page == 0 && w.x_min >= b.x * kPt && w.x_max <= (b.x + b.width) * kPt && w.y_min >= b.y * kPt &&
         w.y_max <= (b.y + b.height) * kPt;
}

// The standard error's lines.
Lines ErrLines(const std::string& err) {
  Lines lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoogleExportLabelsTest : public test::LabelsTest {
 protected:
  void SetUp() override {
    test::LabelsTest::SetUp();
    ::setenv("KELTO_COUNTRY", "US", 1);
    ::unsetenv("KELTO_TEMPLATES_DIR");
    ::unsetenv("KELTO_OFFSET");
  }
  void TearDown() override {
    ::unsetenv("KELTO_COUNTRY");
    test::LabelsTest::TearDown();
  }
};

TEST_F(GoogleExportLabelsTest, DrawnOnAvery5160EachLineWholeInItsCell) {
  KELTO_NEED_PDFTOTEXT();
  if (!std::filesystem::exists(std::string(printout::sheets::kInstalledTemplatesDir) + "/avery-us-templates.xml"))
    GTEST_SKIP() << "the label template library (glabels-data) is not installed";
    // cairo 1.16 loses a few hundred bytes subsetting the Han name's CFF font
    // into the PDF; the leak checker looks away for that drawing only.
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  test::Ran ran = RunLabels({"--from", kExport, "--layout", "avery-5160", "--output", "cards.pdf"});
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
  EXPECT_EQ(ran.status, 1);
  const Lines told = ErrLines(ran.err);
  ASSERT_EQ(told.size(), 1u) << ran.err;
  EXPECT_TRUE(told[0].starts_with("keltoadr labels: Bartholomew Featherstonehaugh: \"Hangar 3,")) << told[0];
  EXPECT_NE(told[0].find("too wide at 6 points"), std::string::npos) << told[0];

  const printout::sheets::LabelLayout layout = LayoutNamed("avery-5160");
  const PdfText pdf = kelto::test::ReadPdfText("cards.pdf");
  ASSERT_EQ(pdf.pages.size(), 1u);
  std::size_t wordsInCells = 0;
  for (std::size_t cell = 0; cell < kPeople.size(); ++cell) {
    const Person& person = kPeople[cell];
    SCOPED_TRACE(person.who);
    const printout::sheets::Box box = layout.Label(static_cast<int>(cell));
    std::vector<PdfWord> inCell;
    for (const PdfWord& w : pdf.words)
      if (Inside(w, box)) inCell.push_back(w);
    wordsInCells += inCell.size();
    // Top to bottom, each line's words on one baseline, nothing else there.
    std::vector<std::string> seen, expected;
    double lastTop = -1;
    for (std::size_t l = 0; l < person.lines.size(); ++l) {
      std::vector<std::string> words = Words(person.lines[l]);
      if (cell == kCut && l == 1) words.resize(8);  // as far as "Old"; the rest is cut
      for (const std::string& word : words) {
        auto found = std::ranges::find(inCell, word, &PdfWord::text);
        ASSERT_NE(found, inCell.end()) << "\"" << word << "\" of line " << l + 1;
        // The middle: a fallback font's box sits otherwise on the same baseline.
        double top = (found->y_min + found->y_max) / 2;
        if (&word == &words.front()) {
          EXPECT_GT(top, lastTop + 4) << "line " << l + 1 << " below the one before";
          lastTop = top;
        }
        EXPECT_NEAR(top, lastTop, 2.5) << word;
        expected.push_back(word);
      }
    }
    for (const PdfWord& w : inCell) seen.push_back(w.text);
    if (cell == kCut) std::erase(seen, "Airp");  // the cut word's part that fits
    std::ranges::sort(seen);
    std::ranges::sort(expected);
    EXPECT_EQ(seen, expected);
  }
  // Nothing anywhere else on the sheet.
  EXPECT_EQ(wordsInCells, pdf.words.size());
}

// Each label six lines at 6 lpi in its own pitch, put back to pica after
// it, so that every label takes its inch; the cut line is told with the
// columns it kept.
TEST_F(GoogleExportLabelsTest, OnContinuousStockEachLabelAnInchInThePitchItNeeds) {
  test::Ran ran = RunLabels({"--from", kExport, "--output", "cards.prn"});
  EXPECT_EQ(ran.status, 1);
  const Lines told = ErrLines(ran.err);
  ASSERT_EQ(told.size(), 1u) << ran.err;
  EXPECT_TRUE(
      told[0].starts_with("keltoadr labels: Bartholomew Featherstonehaugh: line 2 cut to 57 of 82 "
                          "characters in condensed print"))
      << told[0];

  const std::string stream = model::test::ReadFile("cards.prn");
  std::size_t at = 0;
  for (std::size_t i = 0; i < kPeople.size(); ++i) {
    const Person& person = kPeople[i];
    SCOPED_TRACE(person.who);
    auto pitch = std::ranges::find(StockPitches(), std::string_view(person.pitch), &StockPitch::name);
    ASSERT_NE(pitch, StockPitches().end());
    ASSERT_EQ(stream.substr(at, pitch->on.size()), pitch->on);
    at += pitch->on.size();
    Lines printed;
    for (std::size_t line = 0; line < kStockLines; ++line) {
      std::size_t end = stream.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      printed.push_back(stream.substr(at, end - at));
      at = end + 2;
    }
    ASSERT_EQ(stream.substr(at, pitch->off.size()), pitch->off);
    at += pitch->off.size();
    // The lines as written where they are ASCII, in order, then blank.
    for (std::size_t l = 0; l < kStockLines; ++l) {
      if (l >= person.lines.size()) {
        EXPECT_EQ(printed[l], "") << "line " << l + 1;
        continue;
      }
      const std::string& line = person.lines[l];
      EXPECT_FALSE(printed[l].empty()) << "line " << l + 1;
      EXPECT_TRUE(std::ranges::none_of(printed[l], [](char c) { return c == '\x1b' || c == '\x0f'; }));
      if (std::ranges::all_of(line, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        EXPECT_EQ(printed[l], line.substr(0, kCutAt)) << "line " << l + 1;
      }
    }
  }
  EXPECT_EQ(at, stream.size()) << "nothing after the last label";
}

}  // namespace
}  // namespace kelto::keltoadr::batch
