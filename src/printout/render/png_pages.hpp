#pragma once
// Pages drawn one below the other into one picture at kPngDotsPerInch,
// written as a PNG. A picture larger than a PNG can be drawn is refused
// with the reason before the file is made.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "printout/sheets/label_layout.hpp"

namespace kelto::printout::render {

inline constexpr double kPngDotsPerInch = 150;

// paint(cr, i) draws page i in inches from its corner.
void WritePngPages(const std::vector<printout::sheets::Box>& papers,
                   const std::function<void(cairo_t*, std::size_t)>& paint, const std::string& path);

}  // namespace kelto::printout::render
