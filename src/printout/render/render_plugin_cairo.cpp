// The plugin kelto-render.so (render_plugin.hpp): the drawing with cairo
// behind the table the programs load, every exception caught here.

#include <stdexcept>
#include <system_error>

#include "printout/render/alignment_sheet.hpp"
#include "printout/render/drawn_labels.hpp"
#include "printout/render/print_renderer.hpp"
#include "printout/render/render_plugin.hpp"

namespace kelto::printout::render {
namespace {

using Kind = RenderFault::Kind;

// Runs work, putting what it throws into fault.
template <class Work>
void Carried(RenderFault& fault, Work&& work) noexcept {
  // The handlers go from the narrow types to the wide one: all three named first derive from
  // std::exception, so a handler for that placed above them would lose the kind and the errno.
  // When work returns normally fault is left untouched, so the caller must pass in one whose kind
  // is still None.
  try {
    work();
  } catch (const std::system_error& e) {
    fault = {Kind::System, e.code().value(), e.what()};
  } catch (const std::length_error& e) {
    fault = {Kind::Length, 0, e.what()};
  } catch (const std::invalid_argument& e) {
    fault = {Kind::InvalidArgument, 0, e.what()};
  } catch (const std::exception& e) {
    fault = {Kind::Runtime, 0, e.what()};
  } catch (...) {
    fault = {Kind::Runtime, 0, "the drawing failed"};
  }
}

// The entries are matched to the fields of RenderFunctions by position, so a new function goes to
// the same place in both. Lambdas that capture nothing convert to the plain function pointers the
// table holds.
const RenderFunctions kFunctions = {
    [](const std::vector<printout::escp::PrintedStream>& printouts, const printout::sheets::LabelLayout& layout,
       const std::string& path, ImageFormat format,
       RenderFault& fault) { Carried(fault, [&] { RenderToFile(printouts, layout, path, format); }); },
    [](const printout::sheets::LabelLayout& layout, const printout::sheets::PrintOffset& offset,
       const std::string& path,
       RenderFault& fault) { Carried(fault, [&] { DrawAlignmentSheet(layout, offset, path); }); },
    [](const printout::sheets::LabelLayout& layout, const std::string& path, const DrawnStyle& style,
       RenderFault& fault) {
      // Stays null when the constructor throws, since the assignment is then never reached.
      DrawnLabels* labels = nullptr;
      // What is allocated here must go back through the table's last entry, so that new and delete
      // both run in the plugin.
      Carried(fault, [&] { labels = new DrawnLabels(layout, path, style); });
      return labels;
    },
    [](DrawnLabels& labels, int count, RenderFault& fault) { Carried(fault, [&] { labels.Skip(count); }); },
    [](DrawnLabels& labels, const std::vector<std::string>& lines, std::vector<std::string>& unheld,
       RenderFault& fault) { Carried(fault, [&] { unheld = labels.Add(lines); }); },
    [](DrawnLabels& labels, RenderFault& fault) { Carried(fault, [&] { labels.Close(); }); },
    [](DrawnLabels* labels) { delete labels; },
};

}  // namespace
}  // namespace kelto::printout::render

// The name must stay equal to kKeltoRenderSymbol; C linkage keeps it unmangled for the lookup.
extern "C" __attribute__((visibility("default"))) const kelto::printout::render::RenderFunctions*
kelto_render_functions() {
  // The table is static data of the plugin, so the pointer holds only while the plugin stays
  // loaded.
  return &kelto::printout::render::kFunctions;
}
