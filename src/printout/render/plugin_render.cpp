#include "printout/render/plugin_render.hpp"

#include "printout/render/render_plugin.hpp"
#include "system/plugin.hpp"

namespace kelto::printout::render {
namespace {

constexpr const char* kPluginName = "kelto-render.so";

// Loaded once and kept; nullptr without the plugin.
const RenderFunctions* Loaded() {
  static const RenderFunctions* functions = [] {
    auto entry = reinterpret_cast<KeltoRenderFunctionsEntry>(sys::LoadPluginFunction(kPluginName, kKeltoRenderSymbol));
    return entry ? entry() : nullptr;
  }();
  return functions;
}

const RenderFunctions& Functions() {
  if (const RenderFunctions* functions = Loaded()) return *functions;
  throw RenderMissing(std::string(kPluginName) + " not found: PDF and PNG cannot be drawn");
}

}  // namespace

bool CanRender() { return Loaded() != nullptr; }

void PluginRenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                        const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format) {
  Functions().renderToFile(printouts, layout, path, format);
}

void PluginDrawAlignmentSheet(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                              const std::string& path) {
  Functions().drawAlignmentSheet(layout, offset, path);
}

PluginLabels::PluginLabels(const printout::sheets::LabelLayout& layout, const std::string& path, DrawnStyle style)
    : functions_(Functions()), labels_(functions_.openLabels(layout, path, style)) {}

PluginLabels::~PluginLabels() { functions_.freeLabels(labels_); }

void PluginLabels::Skip(int count) { functions_.skipLabels(*labels_, count); }

std::vector<std::string> PluginLabels::Add(const std::vector<std::string>& lines) {
  return functions_.addLabel(*labels_, lines);
}

void PluginLabels::Close() { functions_.closeLabels(*labels_); }

}  // namespace kelto::printout::render
