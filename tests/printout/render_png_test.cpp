// Rendered PNGs read back pixel by pixel: ink where a label's first
// character must be, none where it must not.

#include <gtest/gtest.h>

#include <filesystem>

#include "package_streams.hpp"
#include "png_pixels.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "scratch_dir.hpp"

namespace kelto::test {
namespace {

const std::string kBlock = "\xdb";  // CP437 full block: a whole character cell of ink

// Inside the character cell at column, line of the label whose print
// origin is at (left, top) inches; away from the cell's edges.
double CellInk(const PngPixels& png, double left, double top, int column = 0, int line = 0) {
  return png.Ink(left + column * 0.1 + 0.03, top + line / 6.0 + 0.06, 0.04, 0.05);
}

std::string RenderPng(const std::string& stream, printout::sheets::Layout layout, const ScratchDir& dir) {
  std::string png = dir.File("out.png");
  printout::render::RenderToFile({printout::escp::InterpretPrintStream(stream)}, layout, png);
  return png;
}

TEST(RenderPng, FirstCharacterOfEachLabelOnTheStock) {
  ScratchDir dir;
  PngPixels png(RenderPng(StandardJob({kBlock + " " + kBlock}, 2), printout::sheets::Layout::Continuous, dir),
                printout::render::kPngDotsPerInch);
  ASSERT_TRUE(png.Loaded());
  EXPECT_NEAR(png.WidthInches(), 0.5 + 1.0 / 8 + 8, 0.01);  // the carriage's 8 inches from the margin
  EXPECT_NEAR(png.HeightInches(), 2, 0.01);
  const double left = 0.5 + 1.0 / 8, top = 1.0 / 16;
  for (int label = 0; label < 2; ++label) {
    EXPECT_GT(CellInk(png, left, top + label), 0.9) << "label " << label;
    EXPECT_LT(CellInk(png, left, top + label, 1), 0.01) << "the blank after it, label " << label;
    EXPECT_GT(CellInk(png, left, top + label, 2), 0.9) << "label " << label;
    EXPECT_LT(CellInk(png, left, top + label, 0, 1), 0.01) << "the empty second line, label " << label;
    EXPECT_LT(CellInk(png, left - 0.1, top + label), 0.01) << "left of the margin, label " << label;
  }
}

TEST(RenderPng, DoubleWidthFillsTwoPicaColumns) {
  ScratchDir dir;
  PngPixels png(RenderPng(DoubleJob({kBlock}, 1), printout::sheets::Layout::Continuous, dir),
                printout::render::kPngDotsPerInch);
  ASSERT_TRUE(png.Loaded());
  const double left = 0.5 + 1.0 / 8, top = 1.0 / 16;
  EXPECT_LT(CellInk(png, left, top), 0.01) << "the mode line prints nothing";
  EXPECT_GT(CellInk(png, left, top, 0, 1), 0.9);
  EXPECT_GT(CellInk(png, left, top, 1, 1), 0.9);
  EXPECT_LT(CellInk(png, left, top, 2, 1), 0.01);
}

TEST(RenderPng, SheetCellClipsItsLabel) {
  ScratchDir dir;
  // 40 pica columns: 4 inches, more than the 2 5/8 inch cell.
  PngPixels png(RenderPng(StandardJob({std::string(40, kBlock[0])}, 1), printout::sheets::Layout::SheetLetter, dir),
                printout::render::kPngDotsPerInch);
  ASSERT_TRUE(png.Loaded());
  EXPECT_NEAR(png.WidthInches(), 8.5, 0.01);
  EXPECT_NEAR(png.HeightInches(), 11, 0.01);
  const double cell_left = 3.0 / 16, cell_right = cell_left + 2.625, top = 0.5 + 1.0 / 16 + 0.06;
  EXPECT_GT(CellInk(png, cell_left + 1.0 / 8, 0.5 + 1.0 / 16), 0.9);
  EXPECT_GT(png.Ink(cell_right - 0.1, top, 0.08, 0.05), 0.9) << "up to the cell's edge";
  EXPECT_LT(png.Ink(cell_right + 0.01, top, 0.1, 0.05), 0.01) << "the gap between cells";
  EXPECT_LT(png.Ink(cell_right + 0.2, top, 1.0, 0.05), 0.01) << "the next cell";
  EXPECT_LT(png.Ink(cell_left + 1.0 / 8, 1.5 + 1.0 / 16 + 0.06, 0.05, 0.05), 0.01) << "the cell below";
}

// cairo draws at most 32767 pixels each way: 219 inches of stock at 150 dpi
// is past it, and the failure leaves no empty file behind.
TEST(RenderPng, APictureTooLargeIsRefusedBeforeTheFileIsMade) {
  ScratchDir dir;
  std::string png = dir.File("long.png");
  std::string stream;
  for (int line = 0; line < 219 * 6; ++line) stream += "X\r\n";
  EXPECT_THROW(printout::render::RenderToFile({printout::escp::InterpretPrintStream(stream)},
                                              printout::sheets::Layout::Continuous, png),
               std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(png));
  printout::render::RenderToFile({printout::escp::InterpretPrintStream(stream.substr(0, 200 * 6 * 3))},
                                 printout::sheets::Layout::Continuous, png);
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace kelto::test
