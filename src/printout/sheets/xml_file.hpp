#pragma once
// A file of the label template library read with libxml2, and the few
// questions the readers ask of its elements. Only printout's template
// readers include this.

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelto::printout::sheets {

class XmlFile {
 public:
  // Throws LayoutError with the file's name and what libxml2 found wrong.
  explicit XmlFile(const std::string& path);

  const std::string& Path() const { return path_; }
  xmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }

 private:
  std::string path_;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc_;
};

// The element children of node, in document order.
std::vector<xmlNode*> ChildElements(const xmlNode* node);

bool IsElement(const xmlNode* node, const char* name);

std::optional<std::string> Attribute(const xmlNode* node, const char* name);

}  // namespace kelto::printout::sheets
