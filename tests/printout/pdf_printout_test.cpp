// A printout drawn into a PDF as its bytes come gives the pages that
// drawing the whole printout at once gives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "pdf_words.hpp"
#include "printout/render/pdf_printout.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "scratch_dir.hpp"

namespace kelto::test {
namespace {

// label k of a stream: k inches of feed, then its text.
std::string Labels(const std::vector<std::string>& texts) {
  // Six CR LF at 6 lines to the inch bring the next text to the top of the next label. An empty
  // text leaves a label that is fed but has no ink.
  std::string out;
  for (const std::string& t : texts) out += t + "\r\n\r\n\r\n\r\n\r\n\r\n";
  return out;
}

// Stands for n labels of bare feed.
std::vector<std::string> Blank(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), ""); }

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

using Seen = std::vector<std::tuple<int, long, long, std::string>>;  // page, x, y, word

// Rounds to whole points, so tiny differences in the coordinates do not count. The words keep the
// order pdftotext gave them, so that order is compared too.
Seen Words(const PdfText& pdf) {
  Seen seen;
  for (const PdfWord& w : pdf.words) seen.emplace_back(w.page, std::lround(w.x_min), std::lround(w.y_min), w.text);
  return seen;
}

struct Case {
  const char* what;
  printout::sheets::Layout layout;
  std::string stream;
};

// Draws each stream twice, once from the finished printout and once as the bytes arrive, and
// compares page count, page sizes and words. Blank pages have no words, so only the count and
// sizes can show a missing one.
TEST(PdfPrintout, DrawsThePagesOfTheWholePrintout) {
  KELTO_NEED_PDFTOTEXT();
  // On A4 sheets of 21, TWO is label 51 from 0 and falls on the third sheet, which leaves the
  // second one blank between inked ones. LAST is the 22nd label and ends the second stock page of
  // 11. The form feed literals are split before B because B would be read as another hex digit.
  const std::vector<Case> cases = {
      {"nothing at all on a sheet", printout::sheets::Layout::SheetLetter, ""},
      {"nothing at all on stock", printout::sheets::Layout::Continuous, ""},
      {"feed only on stock", printout::sheets::Layout::Continuous, Labels(Blank(13))},
      {"feed only on a sheet", printout::sheets::Layout::SheetA4, Labels(Blank(50))},
      {"two whole stock pages", printout::sheets::Layout::Continuous, Labels(Join({Blank(21), {"LAST"}}))},
      {"blank sheets between inked ones", printout::sheets::Layout::SheetA4,
       Labels(Join({{"ONE"}, Blank(50), {"TWO"}, Blank(30)}))},
      {"a sheet filled exactly", printout::sheets::Layout::SheetLetter, Labels(Join({Blank(29), {"END"}}))},
      {"a form feed past pages of stock", printout::sheets::Layout::Continuous,
       "A\x0c\x0c"
       "B\x0c"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    printout::render::RenderToFile({printout::escp::InterpretPrintStream(c.stream)}, c.layout, dir.File("whole.pdf"));
    printout::render::PdfPrintout paged(c.layout, dir.File("paged.pdf"));
    // Five bytes do not divide the 12 bytes of feed evenly, so the cuts fall inside CR LF pairs
    // and texts. An empty stream gets no Write, only Close.
    for (std::size_t at = 0; at < c.stream.size(); at += 5) paged.Write(std::string_view(c.stream).substr(at, 5));
    // Has to come before the file is read back below.
    paged.Close();
    PdfText whole = ReadPdfText(dir.File("whole.pdf")), pieces = ReadPdfText(dir.File("paged.pdf"));
    // Stops the test on a different count, since the loop below indexes both page lists by the
    // same number.
    ASSERT_EQ(pieces.pages.size(), whole.pages.size()) << c.what;
    for (std::size_t i = 0; i < whole.pages.size(); ++i)
      EXPECT_EQ(std::tie(pieces.pages[i].width, pieces.pages[i].height),
                std::tie(whole.pages[i].width, whole.pages[i].height))
          << c.what << ", page " << i;
    EXPECT_EQ(Words(pieces), Words(whole)) << c.what;
  }
}

}  // namespace
}  // namespace kelto::test
