#pragma once
// Label templates: the label makers' sheets as the template library
// describes them, one Template element each: brand and part number, paper,
// the shape and size of a label, its markup margin, and the grids (Layout
// elements) that place the labels. A template with `equiv` names another
// part of the same brand whose sheet it shares. All lengths are in inches.

#include <stdexcept>
#include <string>
#include <vector>

namespace kelto::printout::sheets {

// What is wrong with a layout name or the templates behind it, said so that
// a user can act on it.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No template has the name, several have it, or there is no library to look
// in: the name is wrong rather than the template.
class UnknownLayout : public LayoutError {
 public:
  using LayoutError::LayoutError;
};

// Several templates have the name; the message lists them.
class AmbiguousLayout : public UnknownLayout {
 public:
  using UnknownLayout::UnknownLayout;
};

enum class TemplateShape { Rectangle, Round, Ellipse, Cd, Other };

// nx by ny labels, the first with its corner at (x0, y0), dx and dy apart.
struct TemplateGrid {
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0, dx = 0, dy = 0;
};

struct LabelTemplate {
  std::string brand, part, description;
  std::string equiv;  // the part whose sheet this one shares; empty for its own
  std::string file;   // where it was read, with its line: "dir/x-templates.xml:12"
  std::string paper;  // a paper size id ("A4", "US-Letter") or "Other"
  double paperWidth = 0, paperHeight = 0;
  TemplateShape shape = TemplateShape::Rectangle;
  std::string shapeElement;  // "Label-rectangle", "Label-cd", ...
  double width = 0, height = 0;
  double cornerRadius = 0;          // of a rectangle
  double margin = 0;                // the markup margin inside the label's edge
  std::vector<TemplateGrid> grids;  // in document order
  // Why the template cannot be used (a bad number, a missing attribute),
  // naming its file and itself; empty when it can.
  std::string problem;

  std::string Name() const { return brand + " " + part; }
  int LabelsPerSheet() const;
};

// "rectangle", "round", "ellipse", "cd", or the element's own word.
std::string ShapeName(const LabelTemplate& t);

// Every template of one file in document order, an equiv one with only its
// names. Throws LayoutError when the file cannot be read or is not XML.
// Paper sizes are left for the caller (paperWidth 0) unless "Other".
std::vector<LabelTemplate> ReadTemplateFile(const std::string& path);

}  // namespace kelto::printout::sheets
