#pragma once
// The content lines of vCard 2.1, 3.0 and 4.0 text as properties: lines
// unfolded (a line that begins with a blank or a tab continues the one
// before; in 2.1 a quoted-printable value that ends in "=" continues on the
// next line), the group dropped from the name (item1.ADR is ADR), the
// parameters' names and values in upper case, 2.1's bare parameters (HOME,
// PREF, QUOTED-PRINTABLE) as TYPE and ENCODING values, and quoted-printable
// values decoded in their CHARSET.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::interchange {

struct VcardProperty {
  int line;                        // where it starts, from 1
  std::string name;                // upper case, without its group
  std::vector<std::string> types;  // TYPE values and bare parameters, upper case; PREF for PREF=n
  std::string_view value;          // still escaped (the structure's ';' and the '\' escapes are the reader's);
                                   // like raw, valid while the property is handed on
  std::string_view raw;            // the whole unfolded content line, valid while the property is handed on
};

// Each property of text to each, in order, until each returns false. text:
// UTF-8. Lines without a colon (the rest of a photo, stray text) are no
// properties.
void ForEachVcardProperty(std::string_view text, const std::function<bool(const VcardProperty&)>& each);

// A value's components, split at every ';' that is not escaped, each with
// its escapes undone (\n and \N a line break, \, \; \\ themselves).
std::vector<std::string> VcardComponents(std::string_view value);

// A value of one text (FN) with its escapes undone.
std::string VcardText(std::string_view value);

}  // namespace kelto::interchange
