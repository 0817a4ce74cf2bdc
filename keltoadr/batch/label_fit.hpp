#pragma once
// A label of UTF-8 lines made to fit continuous stock: its lines in code
// page 437 (the text layer's rule, as a record's fields are made), in the
// widest pitch that holds its longest line, and exactly six lines, so that
// every label takes its inch and the stock never drifts. What does not fit
// even so is cut and told.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/label_shortfalls.hpp"
#include "keltoadr/batch/label_text.hpp"

namespace kelto::keltoadr::batch {

inline constexpr std::size_t kStockLines = 6;  // one inch at 6 lpi

// A pitch a label is printed in: its width in the printer's units, and
// what sets it before the label and puts pica back after it.
struct StockPitch {
  std::string_view name;
  int width;
  std::string_view on;
  std::string_view off;
};

// Pica, elite, condensed: the widest first.
const std::array<StockPitch, 3>& StockPitches();

// The characters of a line a stock label holds at pitch.
std::size_t StockColumns(const StockPitch& pitch);

struct StockLabel {
  std::array<std::string, kStockLines> lines;  // code page 437
  const StockPitch* pitch;
};

// label's lines fitted; every line cut, character left out and line past
// the sixth is added to shortfalls under label.Who.
StockLabel FitToStock(const LabelText& label, LabelShortfalls& shortfalls);

}  // namespace kelto::keltoadr::batch
