// KELTO_PRINTER naming a .pdf or .png: the printer port renders each
// printout there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printer/printer_port.hpp"
#include "printer/render_destination.hpp"
#include "printout/package_streams.hpp"
#include "printout/pdf_words.hpp"
#include "printout/png_pixels.hpp"
#include "printout/render/print_renderer.hpp"
#include "printout/scratch_dir.hpp"
#include "printout/sheets/template_library.hpp"
#include "support/scoped_env.hpp"
#include "system/failure.hpp"

namespace kelto::test {
namespace {

// These tests run the printer port end to end for targets whose name ends in .pdf or .png, and
// judge the result by reading the finished file back. Print opens a port on a target, feeds it the
// stream three bytes at a time and closes it, so a printout is whatever lies between one Open and
// its Close. A PDF gathers the printouts as pages, while a PNG target gets one numbered picture
// for each. Tests that reuse a port cover one run of a program; those that build a new port on the
// same path cover a later run, which can know of earlier printouts only from the disk.
void Print(printer::PrinterPort& port, const std::string& path, const std::string& stream) {
  port.Open(printer::ChoosePrinter(path.c_str()));
  // In pieces, as the program sends it: the stream is whole only at Close.
  for (std::size_t at = 0; at < stream.size(); at += 3) port.Write(std::string_view(stream).substr(at, 3));
  port.Close();
}

// Only a sys::Failure is turned into its message; another exception type would escape and fail the
// calling test. The operation is checked here, so callers need to compare only the message.
std::string FailureOf(const std::string& path) {
  printer::PrinterPort port;
  try {
    Print(port, path, Line("X"));
  } catch (const sys::Failure& f) {
    EXPECT_EQ(f.Operation(), "printer output");
    return f.Message();
  }
  return "no failure";
}

TEST(RenderDestination, ChosenByTheNameEnding) {
  // Letter case does not matter and only the last ending counts, so labels.pdf.bak stays a plain
  // path. A leading bar is decided before the ending: "|lp labels.pdf" is a command although it
  // ends in .pdf.
  EXPECT_EQ(printer::ChoosePrinter("labels.pdf")->kind, printer::PrinterTarget::Kind::Render);
  EXPECT_EQ(printer::ChoosePrinter("out/LABELS.PNG")->kind, printer::PrinterTarget::Kind::Render);
  EXPECT_EQ(printer::ChoosePrinter("labels.prn")->kind, printer::PrinterTarget::Kind::Path);
  EXPECT_EQ(printer::ChoosePrinter("labels.pdf.bak")->kind, printer::PrinterTarget::Kind::Path);
  EXPECT_EQ(printer::ChoosePrinter("|lp labels.pdf")->kind, printer::PrinterTarget::Kind::Command);
}

TEST(RenderDestination, PdfHoldsEveryPrintoutOfTheRun) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  std::string pdf = dir.File("labels.pdf");
  printer::PrinterPort port;
  // The first job is double width on purpose: were that mode to outlive Close, the widths checked
  // at the end would show it. FIRST is 5 characters of 14.4 points, 72 in all; SECOND is 6 of 7.2,
  // or 43.2, and would measure 86.4 if the mode had carried over.
  Print(port, pdf, DoubleJob({"FIRST"}, 1));
  PdfText afterOne = ReadPdfText(pdf);
  EXPECT_EQ(afterOne.pages.size(), 1u);
  EXPECT_EQ(afterOne.Find("FIRST").size(), 1u);

  Print(port, pdf, StandardJob({"SECOND"}, 1));
  PdfText afterTwo = ReadPdfText(pdf);
  // These three are ASSERTs because the lines after them index into the results of Find.
  ASSERT_EQ(afterTwo.pages.size(), 2u);
  ASSERT_EQ(afterTwo.Find("FIRST").size(), 1u);
  ASSERT_EQ(afterTwo.Find("SECOND").size(), 1u);
  EXPECT_EQ(afterTwo.Find("FIRST")[0].page, 0);
  EXPECT_EQ(afterTwo.Find("SECOND")[0].page, 1);
  // Each printout starts from a printer in its power-on state.
  EXPECT_NEAR(afterTwo.Find("FIRST")[0].x_max - afterTwo.Find("FIRST")[0].x_min, 5 * 14.4, 0.5);
  EXPECT_NEAR(afterTwo.Find("SECOND")[0].x_max - afterTwo.Find("SECOND")[0].x_min, 6 * 7.2, 0.5);
}

TEST(RenderDestination, PngPerPrintoutNumberedAfterTheName) {
  ScratchDir dir;
  printer::PrinterPort port;
  Print(port, dir.File("labels.png"), StandardJob({"\xdb"}, 1));
  // The space moves the same mark one column to the right, so the two pictures can be told apart
  // by where their ink lies.
  Print(port, dir.File("labels.png"), StandardJob({" \xdb"}, 1));
  EXPECT_FALSE(std::filesystem::exists(dir.File("labels.png")));
  PngPixels first(dir.File("labels-1.png"), printout::render::kPngDotsPerInch);
  PngPixels second(dir.File("labels-2.png"), printout::render::kPngDotsPerInch);
  ASSERT_TRUE(first.Loaded());
  ASSERT_TRUE(second.Loaded());
  // In inches, this is a spot just inside the first character cell: 0.655 across and 0.1225 down.
  // The window of 0.04 by 0.05 stays within one cell, and the next column is 0.1 further right,
  // where only the second picture has its mark.
  double left = 0.5 + 1.0 / 8 + 0.03, top = 1.0 / 16 + 0.06;
  EXPECT_GT(first.Ink(left, top, 0.04, 0.05), 0.9);
  EXPECT_LT(second.Ink(left, top, 0.04, 0.05), 0.01);
  EXPECT_GT(second.Ink(left + 0.1, top, 0.04, 0.05), 0.9);
}

// Each run of a program has its own port: the switch between the programs
// and a restart both start with a new one.
TEST(RenderDestination, PdfKeepsThePrintoutsOfEarlierRunsUntilItIsDeleted) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  const std::string pdf = dir.File("z.pdf");
  for (const char* word : {"FIRST", "SECOND"}) {
    // The port dies at the end of each turn, so the second one starts with no memory of FIRST.
    printer::PrinterPort port;
    Print(port, pdf, StandardJob({word}, 1));
  }
  PdfText both = ReadPdfText(pdf);
  ASSERT_EQ(both.pages.size(), 2u);
  ASSERT_EQ(both.Find("FIRST").size(), 1u);
  ASSERT_EQ(both.Find("SECOND").size(), 1u);
  EXPECT_EQ(both.Find("SECOND")[0].page, 1);

  // Only the PDF is removed. The printouts kept beside it are left in place, and they must not
  // bring FIRST back.
  std::filesystem::remove(pdf);
  printer::PrinterPort port;
  Print(port, pdf, StandardJob({"AFRESH"}, 1));
  PdfText afresh = ReadPdfText(pdf);
  EXPECT_EQ(afresh.pages.size(), 1u);
  EXPECT_EQ(afresh.Find("AFRESH").size(), 1u);
  EXPECT_TRUE(afresh.Find("FIRST").empty());
}

// A crash while a printout was being kept leaves a torn end; it is dropped,
// and what comes after it is kept.
TEST(RenderDestination, ATornEndOfTheKeptPrintoutsIsDropped) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  const std::string pdf = dir.File("z.pdf");
  {
    printer::PrinterPort port;
    Print(port, pdf, StandardJob({"FIRST"}, 1));
  }
  // The header announces 500 but only the four letters of TORN follow, so this record never
  // completes. The temporary stream is closed at the end of the statement, which puts the bytes in
  // the file before the next port opens.
  std::ofstream(pdf + ".printouts", std::ios::app | std::ios::binary) << "printout 500\nTORN";
  printer::PrinterPort port;
  Print(port, pdf, StandardJob({"SECOND"}, 1));
  // Two printouts follow the torn one, to cover both the print that meets the torn end and one
  // that comes after it.
  Print(port, pdf, StandardJob({"THIRD"}, 1));
  PdfText text = ReadPdfText(pdf);
  EXPECT_EQ(text.pages.size(), 3u);
  EXPECT_TRUE(text.Find("TORN").empty());
  for (const char* word : {"FIRST", "SECOND", "THIRD"}) EXPECT_EQ(text.Find(word).size(), 1u) << word;
}

TEST(RenderDestination, PngNumbersGoOnAfterThePicturesOfEarlierRuns) {
  ScratchDir dir;
  for (int run = 0; run < 2; ++run) {
    printer::PrinterPort port;
    Print(port, dir.File("labels.png"), StandardJob({"X"}, 1));
  }
  // This leaves a gap at 1 with picture 2 still there. The next number is 3, so numbering follows
  // the highest picture present and does not fill gaps.
  std::filesystem::remove(dir.File("labels-1.png"));
  {
    printer::PrinterPort port;
    Print(port, dir.File("labels.png"), StandardJob({"X"}, 1));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("labels-1.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("labels-2.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("labels-3.png")));

  for (const char* name : {"labels-2.png", "labels-3.png"}) std::filesystem::remove(dir.File(name));
  printer::PrinterPort port;
  Print(port, dir.File("labels.png"), StandardJob({"X"}, 1));
  EXPECT_TRUE(std::filesystem::exists(dir.File("labels-1.png"))) << "with the pictures gone, numbering starts afresh";
}

TEST(RenderDestination, AFileThatCannotBeWrittenIsAPrinterFailure) {
  ScratchDir dir;
  EXPECT_EQ(FailureOf(dir.File("missing/labels.pdf")), "Device unavailable");
  // A directory can carry the ending too, so the name still selects rendering. The failure then
  // differs from that of a missing parent directory.
  std::filesystem::create_directory(dir.File("folder.pdf"));
  EXPECT_EQ(FailureOf(dir.File("folder.pdf")), "Device I/O error");
}

// More labels than one picture can be tall: told as kelto-render tells it,
// with the way out, and no picture is left, not even an empty one.
TEST(RenderDestination, APrintoutTooTallForOnePictureSaysWhyAndLeavesNothing) {
  ScratchDir dir;
  printer::PrinterPort port;
  std::string message = "no failure";
  try {
    // At an inch a label the picture would be 400 inches tall, which passes 32767 dots at anything
    // above about 82 dots an inch.
    Print(port, dir.File("labels.png"), StandardJob({"X"}, 400));
  } catch (const sys::Failure& f) {
    message = f.Message();
  }
  // The message uses the name as the user gave it, not the numbered labels-1.png. The height is
  // left out of the comparison.
  EXPECT_NE(message.find("labels.png would be 1294 x "), std::string::npos) << message;
  EXPECT_NE(message.find("more than the 32767 a picture can have across or down; render it to a .pdf instead"),
            std::string::npos)
      << message;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

// KELTO_LAYOUT: the sheet a rendering printer draws on, here a template of
// two Layout elements (1 x 2 labels of 3 x 1.5 inch at (1, 1) and (1, 3),
// then 2 x 1 at (1, 6) and (4.5, 6)) on Letter.
TEST(RenderDestination, DrawsOnTheLayoutTheEnvironmentNames) {
  KELTO_NEED_PDFTOTEXT();
  ScopedEnv templates(printout::sheets::kTemplatesDirVariable, (std::string(KELTO_FIXTURES) + "/templates").c_str());
  ScopedEnv layout(printer::kLayoutVariable, "Fixture Two Layouts");
  ScratchDir dir;
  printer::PrinterPort port;
  // The three jobs go out between one Open and one Close, so they are one printout and fill
  // successive labels of the same sheet.
  Print(port, dir.File("labels.pdf"), StandardJob({"ONE"}, 1) + StandardJob({"TWO"}, 1) + StandardJob({"THREE"}, 1));
  PdfText text = ReadPdfText(dir.File("labels.pdf"));
  ASSERT_EQ(text.pages.size(), 1u);
  EXPECT_NEAR(text.pages[0].width, 612, 0.01);
  ASSERT_EQ(text.Find("THREE").size(), 1u);
  // THREE takes the third label, the first of the second Layout element, at (1, 6). Its left edge
  // is 1 inch, or 72 points. The label is 1.5 inches tall and the inch of feed is centred in it,
  // so the line starts (1.5 - 1) / 2 = 0.25 below the top, at 6.25 inches.
  EXPECT_NEAR(text.Find("THREE")[0].x_min, 72, 0.5);
  EXPECT_NEAR(LineTop(text.Find("THREE")[0]), 6.25 * 72, 1.5);
}

TEST(RenderDestination, ALayoutThatCannotBeHadIsToldAndThePrinterMissing) {
  ScopedEnv templates(printout::sheets::kTemplatesDirVariable, (std::string(KELTO_FIXTURES) + "/templates").c_str());
  ScopedEnv layout(printer::kLayoutVariable, "fixture disc");
  // The problem can be asked for without printing. No value means either that the layout is usable
  // or that the printer does not draw, as with the .prn below.
  auto problem = printer::RenderLayoutProblem(printer::ChoosePrinter("labels.png"));
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->starts_with("KELTO_LAYOUT: the template 'Fixture Disc' is for cd labels")) << *problem;
  EXPECT_EQ(printer::RenderLayoutProblem(printer::ChoosePrinter("labels.prn")), std::nullopt)
      << "a printer that does not draw";
  ScratchDir dir;
  // Printing with the same unusable layout fails as a missing device; the explanation comes only
  // from RenderLayoutProblem.
  EXPECT_EQ(FailureOf(dir.File("labels.pdf")), "Device unavailable");
  ScopedEnv unset(printer::kLayoutVariable, "");
  EXPECT_EQ(printer::RenderLayoutName(), "continuous");
  EXPECT_EQ(printer::RenderLayoutProblem(printer::ChoosePrinter("labels.png")), std::nullopt);
}

}  // namespace
}  // namespace kelto::test
