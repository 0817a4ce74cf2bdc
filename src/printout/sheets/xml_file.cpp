#include "printout/sheets/xml_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "printout/sheets/label_templates.hpp"

namespace kelto::printout::sheets {
namespace {

// libxml2 keeps quiet (NOERROR, NOWARNING): the failure is told once, by
// the caller, from the last error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;

std::string LastXmlError() {
  const xmlError* error = xmlGetLastError();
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
  xmlResetLastError();
  return xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), path.c_str(), nullptr, kParseOptions);
}

}  // namespace

XmlFile::XmlFile(const std::string& path) : path_(path), doc_(Parse(path, ReadWhole(path)), xmlFreeDoc) {
  if (!doc_ || !Root()) throw LayoutError("cannot read " + path + ": " + LastXmlError());
}

std::vector<xmlNode*> ChildElements(const xmlNode* node) {
  std::vector<xmlNode*> children;
  for (xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) children.push_back(child);
  return children;
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  std::unique_ptr<xmlChar, void (*)(void*)> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)), xmlFree);
  if (!value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.get()));
}

}  // namespace kelto::printout::sheets
