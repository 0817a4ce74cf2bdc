#include "printout/sheets/label_layout.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "printout/escp/printed_stream.hpp"

namespace kelto::printout::sheets {
namespace {

constexpr double kMm = 1 / 25.4;
constexpr double kPitch = 1.0;  // label pitch of the stock the stream is made for

// The stock: 3.5 x 15/16 inch labels with rounded corners, the gap split
// above and below.
constexpr double kStockLabelWidth = 3.5;
constexpr double kStockLabelHeight = 15.0 / 16;
constexpr double kStockCornerRadius = 1.0 / 16;
constexpr int kStockLabelsPerPage = 11;  // one 11-inch fan-fold page

// The printer is lined up with the first column 1/8 inch inside the label
// and the top of the first line 1/16 inch below the top of its inch.
constexpr Point kPrintInset{1.0 / 8, 1.0 / 16};

struct Sheet {
  double width, height;
  int columns, rows;
  double left, top;       // first cell's corner
  double pitchX, pitchY;  // cell to cell
  double cellWidth, cellHeight;
};

constexpr Sheet kLetter{8.5, 11, 3, 10, 3.0 / 16, 0.5, 2.75, 1.0, 2.625, 1.0};
constexpr Sheet kA4{210 * kMm,   297 * kMm,   3,          7,          7.25 * kMm,
                    15.15 * kMm, 66.04 * kMm, 38.1 * kMm, 63.5 * kMm, 38.1 * kMm};

// Sheets fill row by row, as the labels are read.
SheetGeometry GeometryOf(Layout layout) {
  SheetGeometry sheet;
  if (layout == Layout::Continuous) {
    sheet.cornerRadius = kStockCornerRadius;
    return sheet;
  }
  const Sheet& s = layout == Layout::SheetA4 ? kA4 : kLetter;
  sheet.width = s.width;
  sheet.height = s.height;
  for (int row = 0; row < s.rows; ++row)
    for (int column = 0; column < s.columns; ++column)
      sheet.cells.push_back({s.left + column * s.pitchX, s.top + row * s.pitchY, s.cellWidth, s.cellHeight});
  return sheet;
}

// The largest box inside the label's margin: an ellipse holds a box of its
// axes divided by the square root of two.
Box PrintArea(const Box& label, LabelShape shape, double margin) {
  double width = std::max(label.width - 2 * margin, 0.0);
  double height = std::max(label.height - 2 * margin, 0.0);
  if (shape == LabelShape::Ellipse) {
    width /= std::sqrt(2.0);
    height /= std::sqrt(2.0);
  }
  return {label.x + (label.width - width) / 2, label.y + (label.height - height) / 2, width, height};
}

// How far inside a rounded rectangle's edge a box must keep for its
// corners to stay inside the arcs: a corner on the arc's 45 degree point.
double CurveInset(double radius) { return radius * (1 - 1 / std::sqrt(2.0)); }

}  // namespace

double StockLineWidth() { return kStockLabelWidth - kPrintInset.x; }

std::optional<Layout> ParseLayout(std::string_view name) {
  if (name == "continuous") return Layout::Continuous;
  if (name == "sheet-letter") return Layout::SheetLetter;
  if (name == "sheet-a4") return Layout::SheetA4;
  return std::nullopt;
}

LabelLayout::LabelLayout(Layout layout)
    : kind_(layout == Layout::Continuous ? Kind::Continuous : Kind::BuiltInSheet), sheet_(GeometryOf(layout)) {}

LabelLayout::LabelLayout(SheetGeometry sheet) : kind_(Kind::TemplateSheet), sheet_(std::move(sheet)) {}

int LabelLayout::LabelsPerPage() const {
  return IsSheet() ? static_cast<int>(sheet_.cells.size()) : kStockLabelsPerPage;
}

Box LabelLayout::Page(int count) const {
  if (IsSheet()) return {0, 0, sheet_.width, sheet_.height};
  Box page = Stock(count);
  page.width = std::max(page.width, PrintOrigin(0).x + printout::escp::Inches(printout::escp::kCarriageWidth));
  return page;
}

Box LabelLayout::Stock(int count) const {
  return {0, 0, kStockLabelWidth + 2 * kCarrierWidth, std::max(count, 1) * kPitch};
}

Box LabelLayout::Label(int slot) const {
  if (IsSheet()) return sheet_.cells.at(slot);
  double gap = kPitch - kStockLabelHeight;
  return {kCarrierWidth, slot * kPitch + gap / 2, kStockLabelWidth, kStockLabelHeight};
}

// On the built-in sheets the inch of feed sits in the middle of a cell
// taller than the label pitch.
Point LabelLayout::PrintOrigin(int slot) const {
  Point origin = LinedUpOrigin(slot);
  return {origin.x + printOffset_.RightMm * kMm, origin.y + printOffset_.DownMm * kMm};
}

Point LabelLayout::LinedUpOrigin(int slot) const {
  if (kind_ == Kind::TemplateSheet) return TemplatePrintOrigin(slot);
  Box label = Label(slot);
  double top = IsSheet() ? label.y + (label.height - kPitch) / 2 : slot * kPitch;
  return {label.x + kPrintInset.x, top + kPrintInset.y};
}

// On a template's label the print starts at the corner of the area inside
// the markup margin, its inch of feed in the middle of an area taller than
// that.
Point LabelLayout::TemplatePrintOrigin(int slot) const {
  Box area = PrintArea(Label(slot), sheet_.shape, sheet_.margin);
  return {area.x, area.y + std::max(area.height - kPitch, 0.0) / 2};
}

Box LabelLayout::TextArea(int slot) const {
  Box label = Label(slot);
  if (kind_ == Kind::TemplateSheet) {
    double curve = sheet_.shape == LabelShape::Rectangle ? CurveInset(sheet_.cornerRadius) : 0;
    return PrintArea(label, sheet_.shape, std::max(sheet_.margin, curve));
  }
  // The stock's and the built-in sheets' labels keep the printer's inset,
  // more than the stock's corners take.
  return {label.x + kPrintInset.x, label.y + kPrintInset.y, label.width - 2 * kPrintInset.x,
          label.height - 2 * kPrintInset.y};
}

}  // namespace kelto::printout::sheets
