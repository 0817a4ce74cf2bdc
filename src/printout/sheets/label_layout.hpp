#pragma once
// Where the 1-inch labels of a printout go on the rendered pages. The stream
// feeds continuous stock one label per inch; label k holds what was printed
// between k and k + 1 inches of paper feed. The continuous layout shows the
// stock itself; a sheet layout puts label k in the k-th cell of laser label
// sheets, so a printout for continuous stock becomes a printable sheet.
// Three layouts are built in; a label template of the library gives any
// other sheet (layout_choice.hpp picks one by name). All lengths in inches.

#include <optional>
#include <string_view>
#include <vector>

#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::sheets {

enum class Layout { Continuous, SheetLetter, SheetA4 };

// "continuous", "sheet-letter" or "sheet-a4".
std::optional<Layout> ParseLayout(std::string_view name);

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Point {
  double x = 0, y = 0;
};

// A round label is an ellipse of equal sides.
enum class LabelShape { Rectangle, Ellipse };

// A sheet as a label template gives it: the paper, every label's outline in
// the order the sheet is filled, their shape, and the margin the print keeps
// inside a label's edge.
struct SheetGeometry {
  double width = 0, height = 0;  // the paper
  std::vector<Box> cells;        // at least one
  LabelShape shape = LabelShape::Rectangle;
  double cornerRadius = 0;  // of a rectangle
  double margin = 0;
};

class LabelLayout {
 public:
  // A built-in layout; implicit, so that its name stands for it.
  LabelLayout(Layout layout);
  explicit LabelLayout(SheetGeometry sheet);

  bool IsSheet() const { return kind_ != Kind::Continuous; }
  // The stock shows each label's outline faintly; a sheet only when asked
  // (a preview), since a real sheet has its labels cut already.
  bool OutlinesLabels() const { return !IsSheet() || outlines_; }
  void ShowOutlines(bool show) { outlines_ = show; }
  int LabelsPerPage() const;
  // A page holding count labels: a sheet is always whole; continuous stock
  // is torn off after its last label, and its page is as wide as the
  // carriage's reach, so that print past the stock's edge is shown where
  // the printer puts it.
  Box Page(int count) const;
  // The outline's box of the label in slot (0 = first on its page). A sheet
  // counts its slots in its own fill order: a template's Layout elements in
  // document order, each row by row. A count of cells to leave empty on a
  // part-used sheet counts in this order too.
  // Continuous stock of count labels, carrier strips included, at the page's
  // left edge.
  Box Stock(int count) const;
  Box Label(int slot) const;
  LabelShape Shape() const { return sheet_.shape; }
  double CornerRadius() const { return sheet_.cornerRadius; }
  // Where the stream's left margin and the top of the label's inch of feed
  // land on the page, moved by the print offset.
  Point PrintOrigin(int slot) const;
  // The print of every label moved, as a printer off by offset puts it;
  // the stock or sheet stays where it is.
  void MovePrint(const PrintOffset& offset) { printOffset_ = offset; }
  // Where text drawn on the label in slot may go: inside its edge by the
  // margin the print keeps, and inside a rounded corner's or an ellipse's
  // curve, so that what is drawn there needs no clip.
  Box TextArea(int slot) const;

 private:
  enum class Kind { Continuous, BuiltInSheet, TemplateSheet };
  Point LinedUpOrigin(int slot) const;
  Point TemplatePrintOrigin(int slot) const;

  Kind kind_;
  SheetGeometry sheet_;  // the cells of a sheet; the shape of every kind
  PrintOffset printOffset_;
  bool outlines_ = false;
};

// How wide a line of the stream may be on a stock label: from its first
// column, where the printer is lined up inside the label, to the label's
// right edge. In inches.
double StockLineWidth();

// Continuous stock: the labels between two carrier strips with their
// sprocket holes.
inline constexpr double kCarrierWidth = 0.5;
inline constexpr double kHolePitch = 0.5;
inline constexpr double kHoleDiameter = 5.0 / 32;

}  // namespace kelto::printout::sheets
