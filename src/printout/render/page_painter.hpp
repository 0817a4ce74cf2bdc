#pragma once
// One rendered page: white paper, the stock's carriers and label outlines
// where the layout shows them, and the characters of its labels, each glyph
// stretched to the pitch it was printed in. On a sheet each label's print is
// clipped to the label.

#include <cairo.h>

#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/page_plan.hpp"

namespace kelto::printout::render {

// User space in inches with the page at the origin.
void PaintPage(cairo_t* cr, const printout::sheets::LabelLayout& layout, const printout::sheets::PagePlan& page);

}  // namespace kelto::printout::render
