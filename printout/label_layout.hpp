#pragma once
// Where the 1-inch labels of a printout go on the rendered pages. The stream
// feeds continuous stock one label per inch; label k holds what was printed
// between k and k + 1 inches of paper feed. The continuous layout shows the
// stock itself; the sheet layouts put label k in the k-th cell of laser label
// sheets, so a printout for continuous stock becomes a printable sheet.
// All lengths are in inches.

#include <optional>
#include <string_view>

namespace kelto {

enum class Layout { Continuous, SheetLetter, SheetA4 };

// "continuous", "sheet-letter" or "sheet-a4".
std::optional<Layout> ParseLayout(std::string_view name);

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Point {
  double x = 0, y = 0;
};

class LabelLayout {
 public:
  // A built-in layout; implicit, so that its name stands for it.
  LabelLayout(Layout layout);

  bool IsSheet() const { return layout_ != Layout::Continuous; }
  int LabelsPerPage() const;
  // A page holding count labels: a sheet is always whole; continuous stock
  // is torn off after its last label.
  Box Page(int count) const;
  // The outline of the label in slot (0 = first on its page).
  Box Label(int slot) const;
  // Where the stream's left margin and the top of the label's inch of feed
  // land on the page.
  Point PrintOrigin(int slot) const;

 private:
  Layout layout_;
};

// Continuous stock: the labels between two carrier strips with their
// sprocket holes.
inline constexpr double kCarrierWidth = 0.5;
inline constexpr double kHolePitch = 0.5;
inline constexpr double kHoleDiameter = 5.0 / 32;

}  // namespace kelto
