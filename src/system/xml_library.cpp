#include "system/xml_library.hpp"

#include "system/shared_library.hpp"

namespace kelto::sys {

// Each member takes the library's function of its own name, so the type
// and the symbol cannot drift apart.
#define KELTO_XML_FUNCTION(name) library.Function<decltype(&::xml##name)>("xml" #name)

XmlFunctions LoadXmlFunctions(const char* soname) {
  const SharedLibrary library(soname);
  return {
      KELTO_XML_FUNCTION(ReadMemory),
      KELTO_XML_FUNCTION(FreeDoc),
      KELTO_XML_FUNCTION(DocGetRootElement),
      KELTO_XML_FUNCTION(GetProp),
      KELTO_XML_FUNCTION(NodeGetContent),
      KELTO_XML_FUNCTION(GetLineNo),
      KELTO_XML_FUNCTION(Strcmp),
      KELTO_XML_FUNCTION(GetLastError),
      KELTO_XML_FUNCTION(ResetLastError),
      *static_cast<xmlFreeFunc*>(library.Symbol("xmlFree")),
  };
}

#undef KELTO_XML_FUNCTION

const XmlFunctions& Xml() {
  static const XmlFunctions functions = LoadXmlFunctions(kXmlLibrary);
  return functions;
}

}  // namespace kelto::sys
