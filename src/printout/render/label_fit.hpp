#pragma once
// A label's lines fitted into the area a label has for text. A line is
// drawn at kLabelPoints, one wider than the area smaller, down to
// kSmallestPoints; more lines than the area holds at 6 lines an inch are
// drawn closer, down to kSmallestPitch (10 an inch), the type shrinking
// with them. Only past those floors is a line cut or left out, and each
// such cut, and each character no installed font has, is told in words.

#include <string>
#include <vector>

#include "printout/render/label_fonts.hpp"

namespace kelto::printout::render {

// All in points.
inline constexpr double kLabelPoints = 10;
inline constexpr double kSmallestPoints = 6;
inline constexpr double kLinePitch = 12;  // 6 lines an inch, as the printer prints
inline constexpr double kSmallestPitch = 7.2;
// The line's box is this many times its type's size, so lines never touch.
inline constexpr double kLeading = kLinePitch / kLabelPoints;

struct FittedLine {
  std::vector<FontRun> runs;  // none for a blank line
  double points = kLabelPoints;
};

struct FittedLabel {
  std::vector<FittedLine> lines;  // top to bottom; trailing blank lines dropped
  double pitch = kLinePitch;      // from one line's top to the next's
  std::vector<std::string> shortfalls;

  bool Inked() const;
};

// lines in UTF-8 (trailing blanks do not count) in an area of width x
// height points.
FittedLabel FitLabel(const std::vector<std::string>& lines, double width, double height);

}  // namespace kelto::printout::render
