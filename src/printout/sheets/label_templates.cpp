/*
 * Turns the Template elements of an XML file into LabelTemplate records, in document order. Each
 * element is read from the outside in: names first, then the paper, then the label element with
 * its margin and grids, with Attributes checking the values on the way. A bad value is thrown as a
 * TemplateFault from whatever depth and caught in ReadTemplate, which stores it as the record's
 * problem. A faulty template is therefore still returned, with the fields read before the fault
 * filled in.
 */
#include "printout/sheets/label_templates.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "printout/sheets/template_lengths.hpp"
#include "printout/sheets/xml_file.hpp"

namespace kelto::printout::sheets {
namespace {

// A fault of one template; ReadTemplateFile keeps it as the template's
// problem and goes on with the next.
struct TemplateFault {
  std::string what;
};

// The attributes of one element, each a fault when missing or not a number.
class Attributes {
 public:
  // Keeps the pointer only, so the node must outlive this object.
  explicit Attributes(const xmlNode* node) : node_(node) {}

  std::string Text(const char* name) const {
    auto value = Attribute(node_, name);
    if (!value) throw TemplateFault{Element() + " has no " + name};
    return *value;
  }

  // A length that must be there unless it has a fallback.
  double Length(const char* name, std::optional<double> fallback = std::nullopt) const {
    // The fallback stands in for a missing attribute only; one that is present but unreadable is
    // still a fault.
    auto value = Attribute(node_, name);
    if (!value && fallback) return *fallback;
    // With neither value nor fallback, Text is called just to throw its "has no" fault, so the
    // next line can rely on value being set.
    auto length = ParseTemplateLength(value ? *value : Text(name));
    if (!length) throw TemplateFault{BadNumber(name, *value)};
    return *length;
  }

  // Zero and negative lengths are faults here, while Length lets them through. Reading the
  // attribute again for the message needs no check, as Length has already thrown if it was
  // missing.
  double Size(const char* name) const {
    double size = Length(name);
    if (size <= 0) throw TemplateFault{BadNumber(name, *Attribute(node_, name))};
    return size;
  }

  int Count(const char* name) const {
    std::string text = Text(name);
    auto count = ParseTemplateCount(text);
    if (!count || *count < 1) throw TemplateFault{BadNumber(name, text)};
    return *count;
  }

 private:
  std::string Element() const { return reinterpret_cast<const char*>(node_->name); }
  std::string BadNumber(const char* name, const std::string& value) const {
    return "bad number '" + value + "' for " + name + " of " + Element();
  }

  const xmlNode* node_;
};

struct ShapeOfElement {
  const char* element;
  TemplateShape shape;
};

// Read in both directions: ShapeOf goes from element to shape, ShapeName from shape to word. Other
// has no row, being what ShapeOf gives when none fits.
constexpr std::array<ShapeOfElement, 4> kShapes{{{"Label-rectangle", TemplateShape::Rectangle},
                                                 {"Label-round", TemplateShape::Round},
                                                 {"Label-ellipse", TemplateShape::Ellipse},
                                                 {"Label-cd", TemplateShape::Cd}}};

TemplateShape ShapeOf(const xmlNode* label) {
  for (const ShapeOfElement& s : kShapes)
    if (IsElement(label, s.element)) return s.shape;
  return TemplateShape::Other;
}

// Round labels (and CDs) have a radius; the others their width and height.
void ReadLabelSize(const Attributes& a, LabelTemplate& t) {
  // A radius of 1.5 gives a label 3 by 3. For a CD that is only the starting point: with a radius
  // of 2.25 and a width of 2.5 it becomes 2.5 by 4.5. An element of unknown shape starts from 0
  // and may lack both sizes without a fault.
  bool byRadius = t.shape == TemplateShape::Round || t.shape == TemplateShape::Cd;
  if (byRadius) t.width = t.height = 2 * a.Size("radius");
  if (t.shape == TemplateShape::Cd || t.shape == TemplateShape::Other) {
    t.width = a.Length("width", t.width);
    t.height = a.Length("height", t.height);
  } else if (!byRadius) {
    t.width = a.Size("width");
    t.height = a.Size("height");
  }
  if (t.shape == TemplateShape::Rectangle) t.cornerRadius = a.Length("round", 0.0);
}

TemplateGrid ReadGrid(const xmlNode* layout) {
  Attributes a(layout);
  return {a.Count("nx"),       a.Count("ny"),       a.Length("x0", 0.0),
          a.Length("y0", 0.0), a.Length("dx", 0.0), a.Length("dy", 0.0)};
}

void ReadLabel(const xmlNode* label, LabelTemplate& t) {
  t.shape = ShapeOf(label);
  // Set before the sizes are read, so that ShapeName and the fault below have the element's name.
  t.shapeElement = reinterpret_cast<const char*>(label->name);
  ReadLabelSize(Attributes(label), t);
  for (const xmlNode* child : ChildElements(label)) {
    // The first margin other than 0 is kept, and later ones are not even parsed. Layout elements
    // add up instead, and their order becomes the order in which the sheet is filled.
    if (IsElement(child, "Markup-margin") && t.margin == 0) t.margin = Attributes(child).Length("size");
    if (IsElement(child, "Layout")) t.grids.push_back(ReadGrid(child));
  }
  // A label without a grid would give a sheet with no cells, and SheetGeometry needs at least one.
  if (t.grids.empty()) throw TemplateFault{t.shapeElement + " has no Layout"};
}

// Takes the first child whose name starts with "Label-", known shape or not; an unknown one is
// read on as TemplateShape::Other.
const xmlNode* LabelElement(const xmlNode* node) {
  for (const xmlNode* child : ChildElements(node))
    if (std::string_view(reinterpret_cast<const char*>(child->name)).starts_with("Label-")) return child;
  throw TemplateFault{"no label element (Label-rectangle, Label-round, ...)"};
}

void ReadPaper(const xmlNode* node, LabelTemplate& t) {
  Attributes a(node);
  t.paper = a.Text("size");
  if (t.paper != "Other") return;
  t.paperWidth = a.Size("width");
  t.paperHeight = a.Size("height");
}

void ReadOwnSheet(const xmlNode* node, LabelTemplate& t) {
  // The attribute with the underscore wins when both are there; having neither leaves the
  // description empty and is no fault.
  auto description = Attribute(node, "_description");
  t.description = description ? *description : Attribute(node, "description").value_or("");
  ReadPaper(node, t);
  ReadLabel(LabelElement(node), t);
}

LabelTemplate ReadTemplate(const xmlNode* node, const std::string& path) {
  LabelTemplate t;
  t.file = path + ":" + std::to_string(LineOf(node));
  // Read leniently before the try, so that the problem can name the template even when one of the
  // two is missing. A missing part gives "x.xml:12: template 'avery ': Template has no part".
  t.brand = Attribute(node, "brand").value_or("");
  t.part = Attribute(node, "part").value_or("");
  try {
    Attributes a(node);
    // Called only for the fault when the attribute is missing; the value is already stored.
    a.Text("brand");
    a.Text("part");
    t.equiv = Attribute(node, "equiv").value_or("");
    // An equiv template stops here, its sizes and grids left at their defaults, so LabelsPerSheet
    // gives 0 for it.
    if (t.equiv.empty()) ReadOwnSheet(node, t);
  } catch (const TemplateFault& fault) {
    t.problem = t.file + ": template '" + t.Name() + "': " + fault.what;
  }
  return t;
}

}  // namespace

std::string ShapeName(const LabelTemplate& t) {
  for (const ShapeOfElement& s : kShapes)
    if (s.shape == t.shape && t.shape != TemplateShape::Other) return std::string(s.element).substr(6);
  // Drops the six characters of "Label-": an element "Label-star" is shown as "star".
  return std::string_view(t.shapeElement).starts_with("Label-") ? t.shapeElement.substr(6) : t.shapeElement;
}

int LabelTemplate::LabelsPerSheet() const {
  int count = 0;
  for (const TemplateGrid& g : grids) count += g.nx * g.ny;
  return count;
}

std::vector<LabelTemplate> ReadTemplateFile(const std::string& path) {
  // The records copy their strings and keep no node pointers, so they can outlive file.
  XmlFile file(path);
  std::vector<LabelTemplate> templates;
  for (const xmlNode* node : ChildElements(file.Root()))
    if (IsElement(node, "Template")) templates.push_back(ReadTemplate(node, path));
  return templates;
}

}  // namespace kelto::printout::sheets
