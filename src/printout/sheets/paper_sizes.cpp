#include "printout/sheets/paper_sizes.hpp"

#include "printout/sheets/label_templates.hpp"
#include "printout/sheets/template_lengths.hpp"
#include "printout/sheets/xml_file.hpp"

namespace kelto::printout::sheets {
namespace {

double SideOf(const xmlNode* node, const char* side, const std::string& where) {
  auto text = Attribute(node, side);
  auto length = text ? ParseTemplateLength(*text) : std::nullopt;
  if (!length || *length <= 0)
    throw LayoutError(where + ": " + (text ? "bad number '" + *text + "' for " : "no ") + side + " of Paper-size");
  return *length;
}

}  // namespace

std::vector<PaperSize> ReadPaperSizes(const std::string& path) {
  XmlFile file(path);
  std::vector<PaperSize> sizes;
  for (const xmlNode* node : ChildElements(file.Root())) {
    if (!IsElement(node, "Paper-size")) continue;
    std::string where = path + ":" + std::to_string(LineOf(node));
    auto id = Attribute(node, "id");
    if (!id) throw LayoutError(where + ": Paper-size has no id");
    auto name = Attribute(node, "_name");
    sizes.push_back({*id, name ? *name : Attribute(node, "name").value_or(*id), SideOf(node, "width", where),
                     SideOf(node, "height", where)});
  }
  return sizes;
}

}  // namespace kelto::printout::sheets
