#pragma once
// The calibration sheet of a layout: every label's outline, its centre
// crossed and the middle of each edge ticked, a ruler in millimetres and
// inches from the paper's corner, and the words telling how to measure
// and what to give --offset. A printer that puts everything off shows it
// as crosses off the real labels' centres.

#include <string>
#include <vector>

#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

// The words on the sheet, one line each.
const std::vector<std::string>& AlignmentInstructions();

// One page to path, PDF or PNG as its name gives ("-": a PDF on standard
// output), everything moved by offset on a sheet.
void DrawAlignmentSheet(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                        const std::string& path);

}  // namespace kelto::printout::render
