/*
 * Resolves a layout name to a LabelLayout, trying the built-in names first and then the template
 * library. A template found there goes through SheetOfTemplate, which refuses shapes that cannot
 * be printed and spreads the grids into single cells.
 */
#include "printout/sheets/layout_choice.hpp"

#include <string>

namespace kelto::printout::sheets {
namespace {

LabelShape PrintableShape(const LabelTemplate& t) {
  switch (t.shape) {
    case TemplateShape::Rectangle: return LabelShape::Rectangle;
    case TemplateShape::Round:
    case TemplateShape::Ellipse: return LabelShape::Ellipse;
    // Cd and Other end here, as would a shape added later without a case of its own.
    default: break;
  }
  throw LayoutError("the template '" + t.Name() + "' is for " + ShapeName(t) + " labels (" + t.shapeElement +
                    "), which cannot be printed on: only rectangle, round and ellipse labels can");
}

}  // namespace

SheetGeometry SheetOfTemplate(const LabelTemplate& t) {
  SheetGeometry sheet;
  sheet.width = t.paperWidth;
  sheet.height = t.paperHeight;
  sheet.shape = PrintableShape(t);
  sheet.cornerRadius = t.cornerRadius;
  sheet.margin = t.margin;
  // With x0 = 0.2, dx = 2.75 and nx = 3 the cells of a row start at 0.2, 2.95 and 5.7. The next
  // grid's cells follow this one's last.
  for (const TemplateGrid& g : t.grids)
    for (int row = 0; row < g.ny; ++row)
      for (int column = 0; column < g.nx; ++column)
        sheet.cells.push_back({g.x0 + column * g.dx, g.y0 + row * g.dy, t.width, t.height});
  return sheet;
}

LabelLayout ChooseLayout(std::string_view name, const TemplateLibrary& library) {
  // A built-in name never reaches the library, so it works without one installed.
  if (auto builtIn = ParseLayout(name)) return *builtIn;
  try {
    return LabelLayout(SheetOfTemplate(library.Find(name)));
  } catch (const AmbiguousLayout&) {
    throw;
  } catch (const UnknownLayout& e) {
    throw UnknownLayout("unknown layout '" + std::string(name) + "': not continuous, sheet-letter or sheet-a4, and " +
                        e.what());
  }
}

LabelLayout ChooseLayout(std::string_view name) { return ChooseLayout(name, TemplateLibrary()); }

}  // namespace kelto::printout::sheets
