#pragma once
// The drawing of printouts and labels is a plugin, kelto-render.so, loaded
// the first time a .pdf or .png is drawn. cairo brings fontconfig,
// freetype, pixman, libpng and X11's client libraries with it, some twenty
// libraries that cost every start of both programs milliseconds and
// megabytes when linked, though only a rendering printer, the drawn labels
// of keltoadr labels and the calibration sheet need them.
//
// The plugin is built and installed with the programs from the same tree,
// so the boundary is a table of C++ functions taking the layers' own types
// (a printout's runs, a layout, a label's lines), found through one C
// symbol; exceptions come across as the functions throw them. kelto-render,
// the tests and the benchmarks link the drawing itself.

#include <string>
#include <vector>

#include "printout/escp/printed_stream.hpp"
#include "printout/render/drawn_style.hpp"
#include "printout/render/image_format.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

class DrawnLabels;

// Each as the function of the same name (print_renderer.hpp,
// alignment_sheet.hpp, drawn_labels.hpp) does it.
struct RenderFunctions {
  void (*renderToFile)(const std::vector<printout::escp::PrintedStream>& printouts,
                       const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format);
  void (*drawAlignmentSheet)(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                             const std::string& path);
  DrawnLabels* (*openLabels)(const printout::sheets::LabelLayout& layout, const std::string& path,
                             const DrawnStyle& style);
  void (*skipLabels)(DrawnLabels& labels, int count);
  std::vector<std::string> (*addLabel)(DrawnLabels& labels, const std::vector<std::string>& lines);
  void (*closeLabels)(DrawnLabels& labels);
  void (*freeLabels)(DrawnLabels* labels);
};

}  // namespace kelto::printout::render

extern "C" {
// The table, the same for every call.
using KeltoRenderFunctionsEntry = const kelto::printout::render::RenderFunctions* (*)();

// The name the plugin exports its entry under.
inline constexpr const char* kKeltoRenderSymbol = "kelto_render_functions";
}
