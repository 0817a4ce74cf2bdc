#include "printout/sheets/xml_functions.hpp"

#include "printout/sheets/label_templates.hpp"
#include "system/failure.hpp"

namespace kelto::printout::sheets {
namespace {

LayoutError Unreadable(const sys::Failure& failure) {
  return LayoutError("the label templates cannot be read: " + failure.Message());
}

}  // namespace

XmlFunctions LoadXmlFunctions(const char* soname) {
  try {
    return sys::LoadXmlFunctions(soname);
  } catch (const sys::Failure& failure) {
    throw Unreadable(failure);
  }
}

const XmlFunctions& Xml() {
  try {
    return sys::Xml();
  } catch (const sys::Failure& failure) {
    throw Unreadable(failure);
  }
}

}  // namespace kelto::printout::sheets
