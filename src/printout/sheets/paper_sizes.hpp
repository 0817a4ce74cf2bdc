#pragma once
// The paper sizes a template library names its sheets by: paper-sizes.xml
// beside the templates, Paper-size elements with an id ("A4", "US-Letter"),
// a name ("US Letter") and the width and height.

#include <string>
#include <vector>

namespace kelto::printout::sheets {

struct PaperSize {
  std::string id, name;
  double width = 0, height = 0;  // inches
};

// Throws LayoutError when the file cannot be read or a size is malformed.
std::vector<PaperSize> ReadPaperSizes(const std::string& path);

}  // namespace kelto::printout::sheets
