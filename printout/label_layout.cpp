#include "printout/label_layout.hpp"

#include <algorithm>

#include "printout/printed_stream.hpp"

namespace kelto {
namespace {

constexpr double kMm = 1 / 25.4;
constexpr double kPitch = 1.0;  // label pitch of the stock the stream is made for

// The stock: 3.5 x 15/16 inch labels, the gap split above and below.
constexpr double kStockLabelWidth = 3.5;
constexpr double kStockLabelHeight = 15.0 / 16;
constexpr int kStockLabelsPerPage = 11;  // one 11-inch fan-fold page

// The printer is lined up with the first column 1/8 inch inside the label
// and the top of the first line 1/16 inch below the top of its inch.
constexpr Point kPrintInset{1.0 / 8, 1.0 / 16};

struct Sheet {
  double width, height;
  int columns, rows;
  double left, top;            // first cell's corner
  double pitch_x, pitch_y;     // cell to cell
  double cell_width, cell_height;
};

constexpr Sheet kLetter{8.5, 11, 3, 10, 3.0 / 16, 0.5, 2.75, 1.0, 2.625, 1.0};
constexpr Sheet kA4{210 * kMm, 297 * kMm, 3, 7, 7.25 * kMm, 15.15 * kMm, 66.04 * kMm, 38.1 * kMm, 63.5 * kMm, 38.1 * kMm};

const Sheet& SheetOf(Layout layout) { return layout == Layout::SheetA4 ? kA4 : kLetter; }

}  // namespace

std::optional<Layout> ParseLayout(std::string_view name) {
  if (name == "continuous") return Layout::Continuous;
  if (name == "sheet-letter") return Layout::SheetLetter;
  if (name == "sheet-a4") return Layout::SheetA4;
  return std::nullopt;
}

LabelLayout::LabelLayout(Layout layout) : layout_(layout) {}

int LabelLayout::LabelsPerPage() const {
  if (!IsSheet()) return kStockLabelsPerPage;
  const Sheet& s = SheetOf(layout_);
  return s.columns * s.rows;
}

Box LabelLayout::Page(int count) const {
  if (IsSheet()) return {0, 0, SheetOf(layout_).width, SheetOf(layout_).height};
  Box page = Stock(count);
  page.width = std::max(page.width, PrintOrigin(0).x + Inches(kCarriageWidth));
  return page;
}

Box LabelLayout::Stock(int count) const {
  return {0, 0, kStockLabelWidth + 2 * kCarrierWidth, std::max(count, 1) * kPitch};
}

// Sheets fill row by row, as the labels are read.
Box LabelLayout::Label(int slot) const {
  if (!IsSheet()) {
    double gap = kPitch - kStockLabelHeight;
    return {kCarrierWidth, slot * kPitch + gap / 2, kStockLabelWidth, kStockLabelHeight};
  }
  const Sheet& s = SheetOf(layout_);
  int column = slot % s.columns;
  int row = slot / s.columns;
  return {s.left + column * s.pitch_x, s.top + row * s.pitch_y, s.cell_width, s.cell_height};
}

// In a cell taller than the label pitch the inch of feed sits in the middle.
Point LabelLayout::PrintOrigin(int slot) const {
  Box label = Label(slot);
  double top = IsSheet() ? label.y + (label.height - kPitch) / 2 : slot * kPitch;
  return {label.x + kPrintInset.x, top + kPrintInset.y};
}

}  // namespace kelto
