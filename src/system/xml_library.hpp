#pragma once
// The few functions of libxml2 the package calls, taken from libxml2.so.2
// at the first XML read rather than linked: libxml2 brings ICU with it,
// some 30 MB of mappings, and only a run that reads a label maker's
// template or an address-book server's answer needs it.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace kelto::sys {

inline constexpr const char* kXmlLibrary = "libxml2.so.2";

struct XmlFunctions {
  decltype(&::xmlReadMemory) readMemory;
  decltype(&::xmlFreeDoc) freeDoc;
  decltype(&::xmlDocGetRootElement) docGetRootElement;
  decltype(&::xmlGetProp) getProp;
  decltype(&::xmlNodeGetContent) nodeGetContent;
  decltype(&::xmlGetLineNo) getLineNo;
  decltype(&::xmlStrcmp) strcmp;
  decltype(&::xmlGetLastError) getLastError;
  decltype(&::xmlResetLastError) resetLastError;
  xmlFreeFunc free;  // the library's deallocator, read from its variable xmlFree
};

// The functions of the library soname; throws Failure when it or one of
// them is not there.
XmlFunctions LoadXmlFunctions(const char* soname);

// kXmlLibrary's, loaded at the first call and kept; a failed load is tried
// again at the next.
const XmlFunctions& Xml();

}  // namespace kelto::sys
