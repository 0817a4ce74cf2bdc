// The plugin kelto-render.so (render_plugin.hpp): the drawing with cairo
// behind the table the programs load.

#include "printout/render/alignment_sheet.hpp"
#include "printout/render/drawn_labels.hpp"
#include "printout/render/print_renderer.hpp"
#include "printout/render/render_plugin.hpp"

namespace kelto::printout::render {
namespace {

const RenderFunctions kFunctions = {
    [](const std::vector<printout::escp::PrintedStream>& printouts, const printout::sheets::LabelLayout& layout,
       const std::string& path, ImageFormat format) { RenderToFile(printouts, layout, path, format); },
    DrawAlignmentSheet,
    [](const printout::sheets::LabelLayout& layout, const std::string& path, const DrawnStyle& style) {
      return new DrawnLabels(layout, path, style);
    },
    [](DrawnLabels& labels, int count) { labels.Skip(count); },
    [](DrawnLabels& labels, const std::vector<std::string>& lines) { return labels.Add(lines); },
    [](DrawnLabels& labels) { labels.Close(); },
    [](DrawnLabels* labels) { delete labels; },
};

}  // namespace
}  // namespace kelto::printout::render

extern "C" __attribute__((visibility("default"))) const kelto::printout::render::RenderFunctions*
kelto_render_functions() {
  return &kelto::printout::render::kFunctions;
}
