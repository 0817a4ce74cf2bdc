/*
 * Forwards drawing calls to a table of functions obtained from a plugin that is loaded at first
 * use. Exceptions do not come back as such: each call that can fail fills a RenderFault, which is
 * turned into an exception again on this side. PluginLabels keeps the table and a handle the
 * plugin made, and gives the handle back to the plugin to be freed.
 */
#include "printout/render/plugin_render.hpp"

#include <system_error>

#include "printout/render/render_plugin.hpp"
#include "system/plugin.hpp"

namespace kelto::printout::render {
namespace {

constexpr const char* kPluginName = "kelto-render.so";

// Loaded once and kept; nullptr without the plugin.
const RenderFunctions* Loaded() {
  // The initialiser runs once, even when threads race to it. A null result is kept as well, so a
  // plugin missing at the first call stays missing until the process ends.
  static const RenderFunctions* functions = [] {
    auto entry = sys::PluginFunction<KeltoRenderFunctionsEntry>(kPluginName, kKeltoRenderSymbol);
    return entry ? entry() : nullptr;
  }();
  return functions;
}

const RenderFunctions& Functions() {
  if (const RenderFunctions* functions = Loaded()) return *functions;
  throw RenderMissing(std::string(kPluginName) + " not found: PDF and PNG cannot be drawn");
}

// A std::system_error with the words the plugin's had, errno included.
class CarriedSystemError : public std::system_error {
 public:
  CarriedSystemError(int error, std::string message)
      : std::system_error(error, std::generic_category()), message_(std::move(message)) {}
  // The standard what() may add the category's text to the message; this returns the carried words
  // alone, while code() still gives the errno.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// What the plugin's function threw, thrown here; nothing when it threw nothing.
void Rethrow(const RenderFault& fault) {
  using Kind = RenderFault::Kind;
  switch (fault.kind) {
    case Kind::None: return;
    case Kind::System: throw CarriedSystemError(fault.error, fault.message);
    case Kind::Length: throw std::length_error(fault.message);
    case Kind::InvalidArgument: throw std::invalid_argument(fault.message);
    // Leaves the switch for the throw below, which also takes a kind that has no case here.
    case Kind::Runtime: break;
  }
  throw std::runtime_error(fault.message);
}

// The table's function called with args and a fault, which is thrown again.
template <class Function, class... Args>
void Call(Function function, Args&&... args) {
  RenderFault fault;
  // The fault goes last, so a table function called this way has to take it as its final
  // parameter.
  function(std::forward<Args>(args)..., fault);
  Rethrow(fault);
}

}  // namespace

bool CanRender() { return Loaded() != nullptr; }

void PluginRenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                        const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format) {
  Call(Functions().renderToFile, printouts, layout, path, format);
}

void PluginDrawAlignmentSheet(const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
                              const std::string& path) {
  Call(Functions().drawAlignmentSheet, layout, offset, path);
}

// Functions() throws RenderMissing before any handle is asked for, so the other methods can use
// functions_ without a test.
PluginLabels::PluginLabels(const printout::sheets::LabelLayout& layout, const std::string& path, DrawnStyle style)
    : functions_(Functions()) {
  RenderFault fault;
  labels_ = functions_.openLabels(layout, path, style, fault);
  Rethrow(fault);
}

PluginLabels::~PluginLabels() { functions_.freeLabels(labels_); }

void PluginLabels::Skip(int count) { Call(functions_.skipLabels, *labels_, count); }

std::vector<std::string> PluginLabels::Add(const std::vector<std::string>& lines) {
  // Filled by the plugin through a reference; if the call reports a fault, the exception leaves
  // and the list is lost.
  std::vector<std::string> unheld;
  Call(functions_.addLabel, *labels_, lines, unheld);
  return unheld;
}

void PluginLabels::Close() { Call(functions_.closeLabels, *labels_); }

}  // namespace kelto::printout::render
