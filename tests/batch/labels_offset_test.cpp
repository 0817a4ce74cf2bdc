// keltoadr labels moved by an offset on the printer stream, from each place
// an offset is given: --offset, the destination's section of the user's
// configuration file, KELTO_OFFSET; and the offsets refused before anything
// is sent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "labels_fixture.hpp"
#include "printout/pdf_words.hpp"

namespace kelto::keltoadr::batch {
namespace {

using model::MakeRecord;
using model::test::ReadFile;
using model::test::WriteFile;
using test::RunLabels;

// A blank before every line that prints.
std::string Indented(const std::string& stream) {
  std::string out;
  // Each round takes one line with its CR LF and moves just past it. This counts on every line
  // ending in CR LF, as those of a label stream do.
  for (std::size_t at = 0; at < stream.size();) {
    std::size_t end = stream.find("\r\n", at);
    // A line whose CR LF comes at once is empty and gets no blank: "Al\r\n\r\n" becomes "
    // Al\r\n\r\n". This fits pica labels alone, since in another pitch the blank would have to
    // follow the command.
    if (end != at) out += ' ';
    out += stream.substr(at, end + 2 - at);
    at = end + 2;
  }
  return out;
}

class LabelsOffsetTest : public test::LabelsTest {
 protected:
  void SetUp() override {
    // The base clears the data directory and printer settings first. The configuration directory
    // is then put inside the working directory, so that the user's own file cannot change a
    // result.
    LabelsTest::SetUp();
    ::unsetenv("KELTO_OFFSET");
    ::setenv("XDG_CONFIG_HOME", (std::filesystem::current_path() / "conf").c_str(), 1);
    WriteNames({MakeRecord("Al", "Jones", "2 Ash Ct", "Troy NY 12180", 1),
                MakeRecord("Eve", "Smyth", "4 Oak Rd", "Bath ME 04530", 2)});
    // Made while no offset is given anywhere, this is the stream the expected ones are built from.
    ASSERT_EQ(RunLabels({"--all", "--output", "plain.prn"}).status, 0);
    plain = ReadFile("plain.prn");
  }
  // The environment belongs to the whole process, so what is set here would reach the tests that
  // run after it.
  void TearDown() override {
    ::unsetenv("KELTO_OFFSET");
    ::unsetenv("XDG_CONFIG_HOME");
    LabelsTest::TearDown();
  }
  static void Configure(const std::string& text) {
    std::filesystem::create_directories("conf/kelto");
    WriteFile("conf/kelto/config", text);
  }

  // Where an offset may come from, each empty when not given.
  struct Given {
    std::vector<std::string> options;
    // Null leaves KELTO_OFFSET unset, which differs from setting it to an empty string.
    const char* environment;
    std::string config;
  };
  // labels --all to out.prn with what is given and nothing else.
  static test::Ran RunGiven(const Given& given) {
    // The cases of a test share one directory, so the file an earlier case wrote has to go before
    // this one's is made.
    std::filesystem::remove_all("conf");
    if (!given.config.empty()) Configure(given.config);
    if (given.environment)
      ::setenv("KELTO_OFFSET", given.environment, 1);
    else
      ::unsetenv("KELTO_OFFSET");
    std::vector<std::string> args = {"--all", "--output", "out.prn"};
    args.insert(args.end(), given.options.begin(), given.options.end());
    return RunLabels(args);
  }

  std::string plain;
};

TEST_F(LabelsOffsetTest, TheStreamMovesByTheOffsetFromWhereItIsGiven) {
  struct Case {
    const char* what;
    Given given;
    std::string expected;  // of plain
  };
  // The section is named after the --output file. 2mm is 17.01 steps of 1/216 inch, so the feed is
  // 17, 0x11.
  const std::string printerSection = "[printer out.prn]\noffset = 0,2mm\n";
  // One source replaces another and they are not added up: where the section wins there is a feed
  // and no blanks, and where --offset wins over it there are blanks and no feed. 2.54mm and 0.1in
  // are both one pica column.
  const std::vector<Case> cases = {
      {"none", {{}, nullptr, ""}, plain},
      {"--offset right and down", {{"--offset", "2.54mm,1mm"}, nullptr, ""}, "\x1bJ\x09" + Indented(plain)},
      {"--offset in inches", {{"--offset=0.1in,0"}, nullptr, ""}, Indented(plain)},
      {"KELTO_OFFSET", {{}, "0.1in,0", ""}, Indented(plain)},
      {"the destination's section before KELTO_OFFSET", {{}, "0.1in,0", printerSection}, "\x1bJ\x11" + plain},
      {"another destination's section is not read", {{}, nullptr, "[printer other.prn]\noffset = 0,2mm\n"}, plain},
      {"--offset before the section", {{"--offset", "2.54mm,0"}, nullptr, printerSection}, Indented(plain)},
      {"up: the first label given up", {{"--offset", "0,-1mm"}, nullptr, ""}, "\x1bJ\xcf" + plain},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Ran ran = RunGiven(c.given);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ReadFile("out.prn"), c.expected);
  }
}

// Without --output the section is the printer's: KELTO_PRINTER as set.
TEST_F(LabelsOffsetTest, ThePrintersSectionIsNamedAsKeltoPrinterIs) {
  // The section's name has to equal the value of KELTO_PRINTER given below.
  Configure("# the label printer\n[printer printer.prn]\noffset = 2.54mm,0\n");
  UsePrinter("printer.prn");
  test::Ran ran = RunLabels({"--all"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ReadFile("printer.prn"), Indented(plain));
}

TEST_F(LabelsOffsetTest, AnOffsetThatCannotBeMadeIsRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    Given given;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a number without its unit", {{"--offset", "1.5,0"}, nullptr, ""}, "--offset: '1.5' needs its unit: mm or in"},
      {"more than an inch", {{"--offset", "0,30mm"}, nullptr, ""}, "'30mm' is more than an inch (25.4mm) off"},
      {"left on the stream", {{"--offset", "-1mm,0"}, nullptr, ""}, "an offset to the left cannot be made"},
      {"a bad KELTO_OFFSET", {{}, "1mm", ""}, "KELTO_OFFSET: '1mm' is not RIGHT,DOWN"},
      {"a bad configuration file",
       {{}, nullptr, "[printer out.prn]\noffset 1mm,0\n"},
       "conf/kelto/config:2: neither a [section] nor key = value"},
      {"a bad offset in it",
       {{}, nullptr, "[printer out.prn]\noffset = 1in\n"},
       "conf/kelto/config:2: '1in' is not RIGHT,DOWN"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Ran ran = RunGiven(c.given);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    // No case may make out.prn, so one check after each run is enough, with nothing to remove in
    // between.
    EXPECT_FALSE(std::filesystem::exists("out.prn"));
  }
}

// On a drawn output every word moves by the offset, on the stock's picture
// as on a built-in sheet and a template's.
TEST_F(LabelsOffsetTest, EveryDrawnWordMovesByTheOffsetOnEachKindOfLayout) {
  KELTO_NEED_PDFTOTEXT();
  ::setenv("KELTO_TEMPLATES_DIR", (std::string(KELTO_FIXTURES) + "/templates").c_str(), 1);
  // The same offset as the --offset text below, as numbers; the two must be changed together.
  constexpr double kRightMm = 2, kDownMm = -1.5;
  for (const char* layout : {"continuous", "sheet-letter", "fixture r-2x3"}) {
    SCOPED_TRACE(layout);
    ASSERT_EQ(RunLabels({"--all", "--layout", layout, "--output", "plain.pdf"}).status, 0);
    test::Ran moved = RunLabels({"--all", "--layout", layout, "--offset", "2mm,-1.5mm", "--output", "moved.pdf"});
    ASSERT_EQ(moved.status, 0) << moved.err;
    const kelto::test::PdfText was = kelto::test::ReadPdfText("plain.pdf"), is = kelto::test::ReadPdfText("moved.pdf");
    ASSERT_EQ(is.words.size(), was.words.size());
    // The two people's labels hold 16 words, so a drawing with little or no text cannot pass by
    // having nothing to compare.
    ASSERT_GE(is.words.size(), 12u);
    for (std::size_t i = 0; i < is.words.size(); ++i) {
      EXPECT_EQ(is.words[i].text, was.words[i].text);
      // Millimetres to points, 72 to the inch: 2mm right is 5.67 points, and 1.5mm up is -4.25, as
      // y grows down the page.
      EXPECT_NEAR(is.words[i].x_min - was.words[i].x_min, kRightMm / 25.4 * 72, 0.05) << is.words[i].text;
      EXPECT_NEAR(is.words[i].y_min - was.words[i].y_min, kDownMm / 25.4 * 72, 0.05) << is.words[i].text;
    }
  }
  ::unsetenv("KELTO_TEMPLATES_DIR");
}

}  // namespace
}  // namespace kelto::keltoadr::batch
