#pragma once
// What a printer stream puts on the paper: every printed character with its
// place, in the printer's own 1/360-inch units so that pitches and line
// spacings add up exactly (a pica column is 36 units, a line at 6 lpi 60).

#include <cstdint>
#include <vector>

namespace kelto::printout::escp {

inline constexpr int kUnitsPerInch = 360;

// Character widths: pica 10 cpi, elite 12 cpi, condensed 17.14 cpi (120/7),
// condensed elite 20 cpi; double width doubles each.
inline constexpr int kPicaWidth = 36;
inline constexpr int kEliteWidth = 30;
inline constexpr int kCondensedWidth = 21;
inline constexpr int kCondensedEliteWidth = 18;

// The carriage takes 8 inches of print; a character that would pass it goes
// on the next line.
inline constexpr int kCarriageWidth = 8 * kUnitsPerInch;

inline constexpr int kLineSpacing6 = 60;  // 1/6 inch, the default
inline constexpr int kLineSpacing8 = 45;  // 1/8 inch

// Power-on page length: 66 lines at 6 lpi, 11 inches of fan-fold paper.
inline constexpr int kDefaultPageLength = 66 * kLineSpacing6;

inline double Inches(int units) { return static_cast<double>(units) / kUnitsPerInch; }

struct PrintedChar {
  std::uint8_t code;  // CP437
  int row;            // line feeds before it, from the start of the stream
  int x;              // left edge, from the left margin
  int y;              // top of its line, from where the paper stood at the start
  int width;          // advance at the pitch it was printed in

  double Pitch() const { return static_cast<double>(kUnitsPerInch) / width; }
  bool operator==(const PrintedChar&) const = default;
};

struct PrintedStream {
  std::vector<PrintedChar> chars;  // in the order printed; blanks included
  int paperFed = 0;                // where the paper stands at the end
  int skippedSequences = 0;        // control bytes and commands not understood
  int skippedBytes = 0;            // the bytes those took
};

}  // namespace kelto::printout::escp
