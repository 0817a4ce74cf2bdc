#pragma once
// libxml2's functions as the template readers take them (system's
// xml_library.hpp), a library that cannot be loaded told as a template
// that cannot be read.

#include "system/xml_library.hpp"

namespace kelto::printout::sheets {

using sys::XmlFunctions;

// The functions of the library soname; throws LayoutError
// (label_templates.hpp) saying the templates cannot be read without them.
XmlFunctions LoadXmlFunctions(const char* soname);

// sys::kXmlLibrary's, loaded at the first call and kept; a failed load is
// tried again at the next.
const XmlFunctions& Xml();

}  // namespace kelto::printout::sheets
