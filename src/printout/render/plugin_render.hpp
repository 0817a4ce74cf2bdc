#pragma once
// The drawing of printouts and labels as the programs reach it: through
// the plugin kelto-render.so (render_plugin.hpp), loaded at the first
// drawing. A build or an installation without the plugin draws nothing:
// each of these throws RenderMissing, which says so.

#include <stdexcept>
#include <string>
#include <vector>

#include "printout/escp/printed_stream.hpp"
#include "printout/render/drawn_style.hpp"
#include "printout/render/image_format.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

class DrawnLabels;
struct RenderFunctions;

// The plugin is not there (or not one of ours).
class RenderMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the plugin can be loaded; loads it when it can.
bool CanRender();

// RenderToFile (print_renderer.hpp) in the plugin.
void PluginRenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                        const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format);

// DrawAlignmentSheet (alignment_sheet.hpp) in the plugin.
void PluginDrawAlignmentSheet(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                              const std::string& path);

// DrawnLabels (drawn_labels.hpp) in the plugin.
class PluginLabels {
 public:
  PluginLabels(const printout::sheets::LabelLayout& layout, const std::string& path, DrawnStyle style);
  ~PluginLabels();
  PluginLabels(const PluginLabels&) = delete;
  PluginLabels& operator=(const PluginLabels&) = delete;

  void Skip(int count);
  std::vector<std::string> Add(const std::vector<std::string>& lines);
  void Close();

 private:
  const RenderFunctions& functions_;
  DrawnLabels* labels_;
};

}  // namespace kelto::printout::render
