// A standard label printed from keltoprn to a PDF, and the same printout
// collected raw and made into a Letter sheet with kelto-render.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sstream>
#include <vector>

#include "tmux_terminal.hpp"

namespace kelto::e2e {
namespace {

// One copy of a four-line label, through every screen of the job, then
// "N" at the other-labels question, which ends the program.
void PrintStandardLabel(TmuxTerminal& t) {
  ASSERT_TRUE(t.WaitFor("<P>  Printer Test", 6, 20)) << t.Dump();
  t.Type("1");
  ASSERT_TRUE(t.WaitFor("HOW MANY COPIES")) << t.Dump();
  t.Type("1\r");
  for (const char* line : {"JOHN SMITH\r", "123 MAIN ST\r", "SPRINGFIELD IL\r", "62701\r"}) t.Type(line);
  ASSERT_TRUE(t.WaitFor("IS THIS OK?")) << t.Dump();
  t.Type("\r");
  ASSERT_TRUE(t.WaitFor("PRESS 'C' TO START")) << t.Dump();
  t.Type("C");
  ASSERT_TRUE(t.WaitFor("ANY OTHER LABELS")) << t.Dump();
  t.Type("N");
}

// The word's box from pdftotext -bbox, e.g. xMin="45.000000" yMin="2.965562".
std::string BoxOf(const std::string& bbox, const std::string& word) {
  std::size_t end = bbox.find(">" + word + "</word>");
  if (end == std::string::npos) return "";
  std::size_t start = bbox.rfind("<word ", end);
  return bbox.substr(start + 6, bbox.find(" xMax", start) - start - 6);
}

#define KELTO_NEED_PDF_PRINTING()                                   \
  if (!std::filesystem::exists(ProgramPath("kelto-render")))        \
    GTEST_SKIP() << "built without cairo: no PDF printing to test"; \
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)     \
  GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

// The printer test from the main menu, back at the menu.
void PrintTestLabel(TmuxTerminal& t) {
  ASSERT_TRUE(t.WaitFor("<P>  Printer Test", 6, 20)) << t.Dump();
  t.Type("P");
  ASSERT_TRUE(t.WaitFor("T H I S    I S    A    P R I N T E R    T E S T    O N L Y", 5, 12)) << t.Dump();
  t.Type("C");
  ASSERT_TRUE(t.WaitFor("<P>  Printer Test", 6, 20)) << t.Dump();
}

// Each program is a new process after the switch; the PDF still gets both
// printouts, and every character of the printer test label, which runs past
// the stock's edge.
TEST(PrintToPdfEndToEnd, PdfKeepsEveryPrintoutAcrossTheSwitch) {
  KELTO_NEED_PDF_PRINTING();
  TmuxTerminal t(ShellQuote(ProgramPath("keltoprn")) + "; echo '[done]'; sleep 600", {"KELTO_PRINTER=z.pdf"});
  PrintTestLabel(t);
  t.Type("6");
  ASSERT_TRUE(t.WaitFor("6  Quit           ", 16, 31)) << t.Dump();
  t.Type("6");
  PrintTestLabel(t);
  t.Type("7");
  ASSERT_TRUE(t.WaitFor("[done]")) << t.Dump();

  // Page by page (pdftotext ends each with a form feed), the words in
  // reading order with one blank between each.
  std::istringstream pages(CommandOutput("pdftotext " + ShellQuote(t.Dir() + "/z.pdf") + " - 2>&1"));
  std::vector<std::string> texts;
  for (std::string page; std::getline(pages, page, '\f');) {
    std::istringstream words(page);
    std::string text, word;
    while (words >> word) text += (text.empty() ? "" : " ") + word;
    if (!text.empty()) texts.push_back(text);
  }
  const std::string label = "Line 1 TEST - KELTO 5.01 Line 2 123456789012345678901234 -Thanks";
  EXPECT_EQ(texts, (std::vector<std::string>{label, label}));
}

TEST(PrintToPdfEndToEnd, StandardLabelAsPdfAndAsLetterSheet) {
  KELTO_NEED_PDF_PRINTING();
  std::string twice = "KELTO_PRINTER=labels.pdf " + ShellQuote(ProgramPath("keltoprn")) +
                      "; KELTO_PRINTER=labels.prn " + ShellQuote(ProgramPath("keltoprn")) +
                      "; echo '[done]'; sleep 600";
  TmuxTerminal t(twice);
  PrintStandardLabel(t);
  PrintStandardLabel(t);
  ASSERT_TRUE(t.WaitFor("[done]")) << t.Dump();

  std::string pdf = CommandOutput("pdftotext -bbox " + ShellQuote(t.Dir() + "/labels.pdf") + " - 2>&1");
  // The stock, and the carriage's 8 inches from the print's left margin.
  EXPECT_NE(pdf.find("<page width=\"621.000000\" height=\"72.000000\">"), std::string::npos) << pdf;
  // 1/2 inch carrier and 1/8 inch inset: the label's text starts 45 points in.
  EXPECT_EQ(BoxOf(pdf, "JOHN").substr(0, 15), "xMin=\"45.000000") << pdf;
  EXPECT_EQ(BoxOf(pdf, "62701").substr(0, 15), "xMin=\"45.000000") << pdf;

  std::string render = ShellQuote(ProgramPath("kelto-render")) + " --layout sheet-letter --out " +
                       ShellQuote(t.Dir() + "/sheet.pdf") + " " + ShellQuote(t.Dir() + "/labels.prn");
  ASSERT_EQ(std::system(render.c_str()), 0) << render;
  std::string sheet = CommandOutput("pdftotext -bbox " + ShellQuote(t.Dir() + "/sheet.pdf") + " - 2>&1");
  EXPECT_NE(sheet.find("<page width=\"612.000000\" height=\"792.000000\">"), std::string::npos) << sheet;
  // The first cell: 3/16 inch from the edge, 1/8 inch inset.
  EXPECT_EQ(BoxOf(sheet, "JOHN").substr(0, 15), "xMin=\"22.500000") << sheet;
  EXPECT_NE(BoxOf(sheet, "SPRINGFIELD"), "") << sheet;
}

// KELTO_LAYOUT names a maker's sheet from the template library: Avery 5160,
// its first label at (0.15625, 0.5) inch with a 1/16 inch markup margin.
TEST(PrintToPdfEndToEnd, StandardLabelOnTheSheetKeltoLayoutNames) {
  if (!std::filesystem::exists(ProgramPath("kelto-render")))
    GTEST_SKIP() << "built without cairo: no PDF printing to test";
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  if (!std::filesystem::exists("/usr/share/libglabels-3.0/templates/avery-us-templates.xml"))
    GTEST_SKIP() << "the label template library (glabels-data) is not installed";
  TmuxTerminal t("KELTO_PRINTER=labels.pdf KELTO_LAYOUT='Avery 5160' " + ShellQuote(ProgramPath("keltoprn")) +
                 "; echo '[done]'; sleep 600");
  PrintStandardLabel(t);
  ASSERT_TRUE(t.WaitFor("[done]")) << t.Dump();
  std::string pdf = CommandOutput("pdftotext -bbox " + ShellQuote(t.Dir() + "/labels.pdf") + " - 2>&1");
  EXPECT_NE(pdf.find("<page width=\"612.000000\" height=\"792.000000\">"), std::string::npos) << pdf;
  EXPECT_EQ(BoxOf(pdf, "JOHN").substr(0, 15), "xMin=\"15.750000") << pdf;
}

}  // namespace
}  // namespace kelto::e2e
