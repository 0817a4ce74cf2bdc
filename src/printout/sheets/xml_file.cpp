#include "printout/sheets/xml_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "printout/sheets/label_templates.hpp"
#include "printout/sheets/xml_functions.hpp"

namespace kelto::printout::sheets {
namespace {

// libxml2 keeps quiet (NOERROR, NOWARNING): the failure is told once, by
// the caller, from the last error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;

std::string LastXmlError() {
  const xmlError* error = Xml().getLastError();
  if (!error || !error->message) return "not an XML file";
  std::string message = error->message;
  while (!message.empty() && message.back() == '\n') message.pop_back();
  if (error->line > 0) message = "line " + std::to_string(error->line) + ": " + message;
  return message;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(file), {});
  if (!file && !file.eof()) throw LayoutError("cannot read " + path + ": " + std::strerror(errno));
  return bytes;
}

xmlDoc* Parse(const std::string& path, const std::string& bytes) {
  Xml().resetLastError();
  return Xml().readMemory(bytes.data(), static_cast<int>(bytes.size()), path.c_str(), nullptr, kParseOptions);
}

void FreeDoc(xmlDoc* doc) { Xml().freeDoc(doc); }

}  // namespace

XmlFile::XmlFile(const std::string& path) : path_(path), doc_(Parse(path, ReadWhole(path)), FreeDoc) {
  if (!doc_ || !Root()) throw LayoutError("cannot read " + path + ": " + LastXmlError());
}

xmlNode* XmlFile::Root() const { return Xml().docGetRootElement(doc_.get()); }

std::vector<xmlNode*> ChildElements(const xmlNode* node) {
  std::vector<xmlNode*> children;
  for (xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) children.push_back(child);
  return children;
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && Xml().strcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  std::unique_ptr<xmlChar, xmlFreeFunc> value(Xml().getProp(node, reinterpret_cast<const xmlChar*>(name)), Xml().free);
  if (!value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.get()));
}

long LineOf(const xmlNode* node) { return Xml().getLineNo(node); }

}  // namespace kelto::printout::sheets
