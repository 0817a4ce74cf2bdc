#pragma once
// The layout a name chooses, wherever a user names one (kelto-render
// --layout, the batch labels, KELTO_LAYOUT for a .pdf/.png printer): a
// built-in layout (continuous, sheet-letter, sheet-a4) or a label template
// of the library as BRAND-PART ("avery-5160", "Avery L7160").

#include <string_view>

#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/label_templates.hpp"
#include "printout/sheets/template_library.hpp"

namespace kelto::printout::sheets {

// Throws LayoutError saying what is wrong: an unknown or ambiguous name, a
// broken template, a shape that cannot be printed, no library installed.
LabelLayout ChooseLayout(std::string_view name, const TemplateLibrary& library);
// With the library of DefaultTemplateDirectory.
LabelLayout ChooseLayout(std::string_view name);

// A template's sheet with every label in its fill order: the Layout
// elements in document order, each row by row. Throws LayoutError for a
// shape other than rectangle, round or ellipse.
SheetGeometry SheetOfTemplate(const LabelTemplate& t);

}  // namespace kelto::printout::sheets
