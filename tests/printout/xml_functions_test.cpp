// libxml2 opened at the first template read instead of linked: a library
// that is missing or is not libxml2 is a LayoutError saying the templates
// cannot be read, which the programs print as they print any other layout
// that cannot be used.

#include "printout/sheets/xml_functions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "printout/sheets/label_templates.hpp"
#include "support/library_refusal.hpp"

namespace kelto::test {
namespace {

TEST(XmlFunctions, ALibraryMissingOrNotLibxmlIsALayoutError) {
  ExpectLibrariesRefused<printout::sheets::LayoutError>(
      printout::sheets::LoadXmlFunctions,
      {
          {"libxml2-not-installed.so.2",
           "the label templates cannot be read: cannot load libxml2-not-installed.so.2: "},
          {"libc.so.6", "the label templates cannot be read: libc.so.6 has no xmlReadMemory: "},
      });
}

TEST(XmlFunctions, TheLoadedFunctionsReadADocument) {
  const printout::sheets::XmlFunctions& xml = printout::sheets::Xml();
  const std::string text = "<Glabels-templates>\n<Template brand=\"Avery\" part=\"5160\"/>\n</Glabels-templates>";
  xmlDoc* doc = xml.readMemory(text.data(), static_cast<int>(text.size()), "t.xml", nullptr, 0);
  ASSERT_NE(doc, nullptr);
  xmlNode* root = xml.docGetRootElement(doc);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(xml.strcmp(root->name, reinterpret_cast<const xmlChar*>("Glabels-templates")), 0);
  xmlNode* element = root->children;
  while (element && element->type != XML_ELEMENT_NODE) element = element->next;
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(xml.getLineNo(element), 2);
  xmlChar* part = xml.getProp(element, reinterpret_cast<const xmlChar*>("part"));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part)), "5160");
  xml.free(part);
  xml.resetLastError();
  EXPECT_EQ(xml.readMemory("<a>", 3, "bad.xml", nullptr, XML_PARSE_NOERROR), nullptr);
  ASSERT_NE(xml.getLastError(), nullptr);
  EXPECT_NE(xml.getLastError()->message, nullptr);
  xml.freeDoc(doc);
}

}  // namespace
}  // namespace kelto::test
