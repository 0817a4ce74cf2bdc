// Label templates from a small library of the same schema
// (tests/fixtures/templates): lengths, finding a template by name, the sheet
// it gives, and what is said when it cannot be used.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "printout/sheets/layout_choice.hpp"
#include "printout/sheets/layout_listing.hpp"
#include "printout/sheets/template_lengths.hpp"
#include "scratch_dir.hpp"

namespace kelto::test {
namespace {

// These tests follow a label template from its XML text to the positions where labels are printed,
// with every size and position in inches from the top left corner of the page. Most build a
// TemplateLibrary on the fixture directory and hand it to ChooseLayout with a name, then check the
// boxes of the resulting LabelLayout or the text of the error thrown. Two use a scratch directory
// instead, to see what happens with no templates at all and with a damaged file among good ones.
// The last covers the search and the table behind a template listing.
const std::string kFixtureDir = std::string(KELTO_FIXTURES) + "/templates";
// This is built from kFixtureDir, so it has to stay below it: globals of one source file are
// initialised in the order they are defined.
const std::string kFixtureFile = kFixtureDir + "/fixture-templates.xml";
// Inches in one millimetre; 210 * kMm, the width of A4, is about 8.268.
constexpr double kMm = 1 / 25.4;

// The checks are EXPECTs, so one run reports every side that is off, not just the first.
void ExpectBox(const printout::sheets::Box& box, const printout::sheets::Box& expected, const std::string& what) {
  EXPECT_NEAR(box.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(box.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(box.width, expected.width, 1e-9) << what;
  EXPECT_NEAR(box.height, expected.height, 1e-9) << what;
}

TEST(TemplateLengths, UnitsAndBadNumbers) {
  // A number without a unit is in points, so 36 is 36 / 72 = 0.5 inch, and a pc is 12 points, so
  // 3pc is the same half inch. Blanks may stand around the number and before the unit, and
  // exponents are allowed.
  const std::vector<std::pair<std::string, double>> good = {// clang-format off
      {"2.625in", 2.625}, {"63.5mm", 2.5}, {"0.5 cm", 0.5 / 2.54}, {"36pt", 0.5},
      {"36", 0.5},        {"3pc", 0.5},    {" 1in ", 1},           {"0 pt", 0},
      {"7.2e1pt", 1},     {"3.93386e-16pt", 3.93386e-16 / 72}};
  for (const auto& [text, inches] : good) {
    auto length = printout::sheets::ParseTemplateLength(text);
    ASSERT_TRUE(length) << text;
    EXPECT_NEAR(*length, inches, 1e-12) << text;
                                                            // clang-format on
  }
  // Each of these has a part that could pass if parsing stopped early: "2.5inch" begins with a
  // good length, and "infin" reads as the C library's "inf" followed by the unit "in". The whole
  // text must fit and the number must be finite.
  for (const char* bad : {"in", "", "2.5inch", "1e", "abc", "1 2in", "nan", "infin"})
    EXPECT_FALSE(printout::sheets::ParseTemplateLength(bad)) << bad;
  EXPECT_EQ(printout::sheets::ParseTemplateCount("12"), 12);
  for (const char* bad : {"", "1.5", "-2", "3x"}) EXPECT_FALSE(printout::sheets::ParseTemplateCount(bad)) << bad;
}

TEST(LabelTemplates, FoundByBrandAndPartHoweverWritten) {
  printout::sheets::TemplateLibrary library(kFixtureDir);
  struct Case {
    std::string name;
    std::string found;  // brand and part
    double paperWidth, paperHeight;
    int labels;
    printout::sheets::LabelShape shape;
    printout::sheets::Box first, last;
  };
  // The first and last label fix the whole grid of two columns and three rows. Columns are 4
  // inches apart and rows 3, so the sixth label is at 0.5 + 4 = 4.5 across and 1 + 2 * 3 = 7 down.
  const printout::sheets::Box grid0{0.5, 1, 3.5, 2.5}, grid5{4.5, 7, 3.5, 2.5};
  // Case does not matter and a hyphen equals a space. A template that takes its measures from
  // another, as the twins do, is still found under its own name.
  const std::vector<Case> cases = {
      // clang-format off
      {"fixture-r-2x3", "Fixture R-2x3", 8.5, 11, 6, printout::sheets::LabelShape::Rectangle, grid0, grid5},
      {"FIXTURE R 2X3", "Fixture R-2x3", 8.5, 11, 6, printout::sheets::LabelShape::Rectangle, grid0, grid5},
      {"fixture twin", "Fixture Twin", 8.5, 11, 6, printout::sheets::LabelShape::Rectangle, grid0, grid5},
      {"Fixture-Twin-Of-Twin", "Fixture Twin Of Twin", 8.5, 11, 6, printout::sheets::LabelShape::Rectangle, grid0, grid5},
      {"fixture round 9", "Fixture Round 9", 210 * kMm, 297 * kMm, 9, printout::sheets::LabelShape::Ellipse, {0.5, 1, 2, 2},
       {5.5, 7, 2, 2}},
      {"fixture-oval", "Fixture Oval", 210 * kMm, 297 * kMm, 2, printout::sheets::LabelShape::Ellipse,
       {20 * kMm, 20 * kMm, 80 * kMm, 40 * kMm}, {110 * kMm, 20 * kMm, 80 * kMm, 40 * kMm}},
      {"fixture roll", "Fixture Roll", 2, 1, 1, printout::sheets::LabelShape::Rectangle, {0.125, 0.125, 1.75, 0.75},
       {0.125, 0.125, 1.75, 0.75}},
      // Two that compare alike, told apart by their exact spelling.
      {"Ab C-1", "Ab C-1", 210 * kMm, 297 * kMm, 1, printout::sheets::LabelShape::Rectangle, {10 * kMm, 10 * kMm, 50 * kMm, 20 * kMm},
       {10 * kMm, 10 * kMm, 50 * kMm, 20 * kMm}},
      {"a-bc1", "A BC1", 210 * kMm, 297 * kMm, 1, printout::sheets::LabelShape::Rectangle, {10 * kMm, 10 * kMm, 50 * kMm, 20 * kMm},
       {10 * kMm, 10 * kMm, 50 * kMm, 20 * kMm}},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(library.Find(c.name).Name(), c.found) << c.name;
    // ChooseLayout needs no namespace here because the compiler finds it through the type of
    // library, which lives in printout::sheets.
    printout::sheets::LabelLayout layout = ChooseLayout(c.name, library);
    ASSERT_TRUE(layout.IsSheet()) << c.name;
    // This must stop the test on a mismatch, since c.labels - 1 is used as a slot below.
    ASSERT_EQ(layout.LabelsPerPage(), c.labels) << c.name;
    EXPECT_NEAR(layout.Page(1).width, c.paperWidth, 1e-9) << c.name;
    EXPECT_NEAR(layout.Page(1).height, c.paperHeight, 1e-9) << c.name;
    EXPECT_EQ(layout.Shape(), c.shape) << c.name;
    ExpectBox(layout.Label(0), c.first, c.name + ": first label");
    ExpectBox(layout.Label(c.labels - 1), c.last, c.name + ": last label");
  }
  EXPECT_NEAR(printout::sheets::ChooseLayout("fixture r-2x3", library).CornerRadius(), 0.125, 1e-12);
}

TEST(LabelTemplates, SeveralLayoutsFillInDocumentOrder) {
  printout::sheets::LabelLayout layout =
      printout::sheets::ChooseLayout("fixture two-layouts", printout::sheets::TemplateLibrary(kFixtureDir));
  ASSERT_EQ(layout.LabelsPerPage(), 4);
  // The first Layout element fills slots 0 and 1, one below the other; the second fills 2 and 3,
  // side by side. Slot numbers run on from one element to the next.
  const std::vector<printout::sheets::Box> cells = {{1, 1, 3, 1.5}, {1, 3, 3, 1.5}, {1, 6, 3, 1.5}, {4.5, 6, 3, 1.5}};
  for (int slot = 0; slot < 4; ++slot) ExpectBox(layout.Label(slot), cells[slot], "slot " + std::to_string(slot));
}

// The print starts at the corner of the box inside the markup margin (for a
// round label the square inside its circle), its inch of feed in the middle
// of a box taller than an inch.
TEST(LabelTemplates, PrintStartsInsideTheMarkupMargin) {
  printout::sheets::TemplateLibrary library(kFixtureDir);
  // Slot 1 is the second label of the top row. Its box inside the 0.1 inch margin is 2.5 - 0.2 =
  // 2.3 tall, which leaves (2.3 - 1) / 2 = 0.65 above the inch of feed, so y is 1 + 0.1 + 0.65 =
  // 1.75.
  printout::sheets::Point grid = ChooseLayout("fixture r-2x3", library).PrintOrigin(1);
  EXPECT_NEAR(grid.x, 4.5 + 0.1, 1e-9);
  EXPECT_NEAR(grid.y, 1 + 0.1 + (2.5 - 0.2 - 1) / 2, 1e-9);
  printout::sheets::Point round = ChooseLayout("fixture round 9", library).PrintOrigin(0);
  // The margin takes 0.125 inch off each end of the 2 inch diameter, leaving a circle of 1.75 and
  // an inner square of about 1.237. The circle's centre is at (1.5, 2), so x is about 0.881 and y
  // comes to 1.5, half an inch above the centre.
  double side = (2 - 2 * 9.0 / 72) / std::sqrt(2.0);  // the margin is 9 points
  EXPECT_NEAR(round.x, 0.5 + 1 - side / 2, 1e-9);
  EXPECT_NEAR(round.y, 1 + 1 - side / 2 + (side - 1) / 2, 1e-9);
}

TEST(LabelTemplates, WhatIsWrongIsSaid) {
  printout::sheets::TemplateLibrary library(kFixtureDir);
  struct Case {
    std::string name;
    bool unknown;  // an UnknownLayout, a misuse, rather than a template that cannot be used
    std::vector<std::string> said;
  };
  // Each entry lists fragments that must all appear in the message. An error inherited through
  // another template names both: the one asked for and the one at fault. "abc1" equals two names
  // once separators are dropped but has the spelling of neither, so it is refused instead of
  // guessed, and "fixture r" shows that the beginning of a name only earns suggestions.
  const std::vector<Case> cases = {
      {"fixture bad-number",
       false,
       {kFixtureFile + ":", "template 'Fixture Bad-Number'", "bad number '2.5inch' for width of Label-rectangle"}},
      {"fixture no-height",
       false,
       {kFixtureFile + ":", "template 'Fixture No-Height'", "Label-rectangle has no height"}},
      {"fixture no-columns", false, {"'Fixture No-Columns'", "bad number '0' for nx of Layout"}},
      {"fixture b5 sheet", false, {"paper size 'B5' is not in " + kFixtureDir + "/paper-sizes.xml"}},
      {"fixture orphan", false, {"'Fixture Orphan'", "equiv 'Nothing' names no Fixture template"}},
      {"fixture loop-a", false, {"'Fixture Loop-A'", "go round in a loop"}},
      {"fixture shares-broken", false, {"'Fixture Shares-Broken'", "'Fixture Bad-Number'", "bad number '2.5inch'"}},
      {"fixture disc", false, {"'Fixture Disc' is for cd labels (Label-cd)", "cannot be printed on"}},
      {"abc1", true, {"the layout 'abc1' could be any of 'Ab C-1', 'A BC1'"}},
      {"fixture r",
       true,
       {"unknown layout 'fixture r': not continuous, sheet-letter or sheet-a4, and no label template has that name",
        "similar: 'Fixture R-2x3', 'Fixture Round 9', 'Fixture Roll'"}},
  };
  for (const Case& c : cases) {
    try {
      printout::sheets::ChooseLayout(c.name, library);
      ADD_FAILURE() << c.name << " was taken";
    } catch (const printout::sheets::LayoutError& e) {
      // UnknownLayout is a kind of LayoutError, so one handler catches both and the cast tells
      // them apart. A caller can thus treat a mistyped name differently from a template that
      // exists but cannot be used.
      EXPECT_EQ(dynamic_cast<const printout::sheets::UnknownLayout*>(&e) != nullptr, c.unknown)
          << c.name << ": " << e.what();
      for (const std::string& part : c.said)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(LabelTemplates, WithoutTheLibraryTheBuiltInLayoutsStay) {
  ScratchDir empty;
  // Building a library on a directory without templates does not throw; Installed tells the
  // difference, and the built-in names still resolve.
  printout::sheets::TemplateLibrary library(empty.File(""));
  EXPECT_FALSE(library.Installed());
  EXPECT_EQ(printout::sheets::ChooseLayout("sheet-a4", library).LabelsPerPage(), 21);
  EXPECT_FALSE(printout::sheets::ChooseLayout("continuous", library).IsSheet());
  try {
    printout::sheets::ChooseLayout("avery-5160", library);
    ADD_FAILURE() << "a template without a library";
  } catch (const printout::sheets::UnknownLayout& e) {
    EXPECT_NE(std::string(e.what()).find("the label template library is not installed"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("(Debian package glabels-data brings it)"), std::string::npos) << e.what();
  }
}

// A name is looked for in its brand's files first: a broken file of
// another name is not read for it, but is told when the name is found
// nowhere and in a listing.
TEST(LabelTemplates, OnlyTheFilesOfTheBrandAreReadForOneName) {
  ScratchDir dir;
  for (const char* name : {"fixture-templates.xml", "paper-sizes.xml"})
    std::filesystem::copy_file(kFixtureDir + "/" + name, dir.File(name));
  std::ofstream(dir.File("zz-broken-templates.xml")) << "<Glabels-templates><Template";
  printout::sheets::TemplateLibrary library(dir.File(""));
  // This succeeds with the broken file lying beside the good one, because the brand "fixture"
  // leads to fixture-templates.xml.
  EXPECT_EQ(library.Find("fixture r-2x3").part, "R-2x3");
  try {
    // No template has this name, so the search ends in UnknownLayout, and the message must carry
    // the read error, as the unread file might have held it.
    library.Find("zz 1");
    ADD_FAILURE() << "zz 1 was found";
  } catch (const printout::sheets::UnknownLayout& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read " + dir.File("zz-broken-templates.xml") + ": line 1"),
              std::string::npos)
        << e.what();
  }
  // A search has to look through all files. It still returns the three grid templates, R-2x3 and
  // its two twins, and reports the broken file separately instead of throwing.
  auto matches = library.Matching({"fixture", "grid"});
  EXPECT_EQ(matches.templates.size(), 3u);
  ASSERT_FALSE(matches.problems.empty());
  EXPECT_NE(matches.problems[0].find("zz-broken-templates.xml"), std::string::npos) << matches.problems[0];
}

TEST(TemplateListing, EveryWordMatchedAndEachKindShown) {
  printout::sheets::TemplateLibrary library(kFixtureDir);
  // Words are matched without regard to case, here against the descriptions too. The list includes
  // the disc, which ChooseLayout refuses, so being listed does not mean a template can be printed
  // on.
  auto matches = library.Matching({"fixture", "LABELS"});
  // The roll's paper is shown by its size, not a name: 2 x 1 inch is 50.8 x 25.4 mm, and its label
  // of 1.75 x 0.75 is 44.45 x 19.05, rounded to one decimal. The table says round or ellipse where
  // a layout has the single shape Ellipse for both.
  EXPECT_EQ(printout::sheets::FormatTemplateList(matches.templates),
            "LAYOUT                PAPER           LABEL           PER SHEET  SHAPE      DESCRIPTION\n"
            "Fixture Disc          A4              117 x 117 mm            2  cd         CD labels\n"
            "Fixture Oval          A4              80 x 40 mm              2  ellipse    Elliptical labels\n"
            "Fixture R-2x3         US-Letter       3.5 x 2.5 in            6  rectangle  Grid labels\n"
            "Fixture Roll          50.8 x 25.4 mm  44.5 x 19.1 mm          1  rectangle  Roll labels\n"
            "Fixture Round 9       A4              50.8 x 50.8 mm          9  round      Round labels\n"
            "Fixture Twin          US-Letter       3.5 x 2.5 in            6  rectangle  Grid labels\n"
            "Fixture Twin Of Twin  US-Letter       3.5 x 2.5 in            6  rectangle  Grid labels\n");
  // "us letter" is one search term with a blank in it, and it matches the paper US-Letter because
  // a blank and a hyphen compare alike.
  auto letter = library.Matching({"fixture", "us letter"});
  std::vector<std::string> names;
  for (const printout::sheets::LabelTemplate& t : letter.templates) names.push_back(t.Name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Fixture R-2x3", "Fixture Twin", "Fixture Twin Of Twin", "Fixture Two-Layouts"}));
  // The broken ones on Letter paper are told, not listed.
  ASSERT_EQ(letter.problems.size(), 3u);
  EXPECT_NE(letter.problems[0].find("'Fixture Bad-Number'"), std::string::npos) << letter.problems[0];
  // Every term has to match: "fixture" alone would find many, but the second term matches none, so
  // the result is empty.
  EXPECT_TRUE(library.Matching({"fixture", "nothing like this"}).templates.empty());
}

}  // namespace
}  // namespace kelto::test
