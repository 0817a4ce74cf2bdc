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
// symbol. No exception crosses it: the programs carry their own copy of
// the C++ library and the plugin uses the shared one, each with its own
// exception state, so what a function throws comes back as a RenderFault
// and is thrown again on the programs' side. kelto-render, the tests and
// the benchmarks link the drawing itself.

#include <string>
#include <vector>

#include "printout/escp/printed_stream.hpp"
#include "printout/render/drawn_style.hpp"
#include "printout/render/image_format.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

class DrawnLabels;

// What a function of the table threw, as data: its kind, its errno for a
// std::system_error, and its what().
struct RenderFault {
  enum class Kind { None, System, Length, InvalidArgument, Runtime };
  Kind kind = Kind::None;
  int error = 0;
  std::string message;
};

// Each as the function of the same name (print_renderer.hpp,
// alignment_sheet.hpp, drawn_labels.hpp) does it, with what it throws put
// in fault instead (openLabels then gives nullptr).
struct RenderFunctions {
  void (*renderToFile)(const std::vector<printout::escp::PrintedStream>& printouts,
                       const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format,
                       RenderFault& fault);
  void (*drawAlignmentSheet)(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                             const std::string& path, RenderFault& fault);
  DrawnLabels* (*openLabels)(const printout::sheets::LabelLayout& layout, const std::string& path,
                             const DrawnStyle& style, RenderFault& fault);
  void (*skipLabels)(DrawnLabels& labels, int count, RenderFault& fault);
  void (*addLabel)(DrawnLabels& labels, const std::vector<std::string>& lines, std::vector<std::string>& unheld,
                   RenderFault& fault);
  void (*closeLabels)(DrawnLabels& labels, RenderFault& fault);
  void (*freeLabels)(DrawnLabels* labels);
};

}  // namespace kelto::printout::render

extern "C" {
// The table, the same for every call.
using KeltoRenderFunctionsEntry = const kelto::printout::render::RenderFunctions* (*)();

// The name the plugin exports its entry under.
inline constexpr const char* kKeltoRenderSymbol = "kelto_render_functions";
}
