#pragma once
// The continuous label stock under the print, drawn faintly: the carrier
// strips with their sprocket holes and the outline of every label, and the
// rest of the carriage's reach, right of the stock, in light grey.

#include <cairo.h>

#include "printout/label_layout.hpp"

namespace kelto {

// A page of count labels; user space in inches, the page at the origin.
void DrawLabelStock(cairo_t* cr, const LabelLayout& layout, int count);

}  // namespace kelto
