#pragma once
// How labels drawn from their own lines look on a sheet (drawn_labels.hpp).

#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

struct DrawnStyle {
  bool outlines = false;                 // each label's outline on a sheet, as a preview
  printout::sheets::PrintOffset offset;  // the print moved by it, on the stock's picture too
};

}  // namespace kelto::printout::render
