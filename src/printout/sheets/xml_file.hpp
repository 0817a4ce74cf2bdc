#pragma once
// A file of the label template library read with libxml2 (opened at the
// first file, xml_functions.hpp), and the few questions the readers ask of
// its elements. Only printout's template readers include this.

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
  xmlNode* Root() const;

 private:
  std::string path_;
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc_;
};

// The element children of node, in document order.
std::vector<xmlNode*> ChildElements(const xmlNode* node);

bool IsElement(const xmlNode* node, const char* name);

std::optional<std::string> Attribute(const xmlNode* node, const char* name);

// The line of the file the element starts on.
long LineOf(const xmlNode* node);

}  // namespace kelto::printout::sheets
