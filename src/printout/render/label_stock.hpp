#pragma once
// The label stock under the print, drawn faintly: the carrier strips with
// their sprocket holes of continuous stock and the rest of the carriage's
// reach right of it in light grey, and the outline of every label where the
// layout shows them.

#include <cairo.h>

#include "printout/sheets/label_layout.hpp"

namespace kelto::printout::render {

// A page of count labels; user space in inches, the page at the origin.
void DrawLabelStock(cairo_t* cr, const printout::sheets::LabelLayout& layout, int count);

// The outline of the label in slot as a new sub-path: its rectangle, with
// rounded corners when it has them, or its ellipse.
void AddLabelPath(cairo_t* cr, const printout::sheets::LabelLayout& layout, int slot);

}  // namespace kelto::printout::render
