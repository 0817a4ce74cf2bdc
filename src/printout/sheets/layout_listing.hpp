#pragma once
// The table kelto-render --list-layouts shows: for each template its name as
// --layout takes it, its paper, the size of a label, the labels per sheet,
// their shape and the maker's description. Sizes are in inches on US papers
// and in millimetres on the others.

#include <iosfwd>
#include <string>
#include <vector>

#include "printout/sheets/label_templates.hpp"
#include "printout/sheets/template_library.hpp"

namespace kelto::printout::sheets {

// A heading line, then one line per template.
std::string FormatTemplateList(const std::vector<LabelTemplate>& templates);

// The templates of library matching every word to out, each message to err
// after the program's name; returns 0, or 1 when none match or there is no
// library. Templates and files that cannot be used are told and left out.
int ListLayouts(const std::vector<std::string>& words, const TemplateLibrary& library, std::ostream& out,
                std::ostream& err, const std::string& program);

}  // namespace kelto::printout::sheets
