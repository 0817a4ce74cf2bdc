#include "printout/sheets/xml_functions.hpp"

#include "printout/sheets/label_templates.hpp"
#include "system/failure.hpp"
#include "system/shared_library.hpp"

namespace kelto::printout::sheets {
namespace {

// Each member takes the library's function of its own name, so the type
// and the symbol cannot drift apart.
#define KELTO_XML_FUNCTION(name) library.Function<decltype(&::xml##name)>("xml" #name)

XmlFunctions Load(const char* soname) {
  const sys::SharedLibrary library(soname);
  return {
      KELTO_XML_FUNCTION(ReadMemory),
      KELTO_XML_FUNCTION(FreeDoc),
      KELTO_XML_FUNCTION(DocGetRootElement),
      KELTO_XML_FUNCTION(GetProp),
      KELTO_XML_FUNCTION(GetLineNo),
      KELTO_XML_FUNCTION(Strcmp),
      KELTO_XML_FUNCTION(GetLastError),
      KELTO_XML_FUNCTION(ResetLastError),
      *static_cast<xmlFreeFunc*>(library.Symbol("xmlFree")),
  };
}

#undef KELTO_XML_FUNCTION

}  // namespace

XmlFunctions LoadXmlFunctions(const char* soname) {
  try {
    return Load(soname);
  } catch (const sys::Failure& failure) {
    throw LayoutError("the label templates cannot be read: " + failure.Message());
  }
}

const XmlFunctions& Xml() {
  static const XmlFunctions functions = LoadXmlFunctions(kXmlLibrary);
  return functions;
}

}  // namespace kelto::printout::sheets
