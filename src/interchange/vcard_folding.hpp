#pragma once
// The content line as vCard writers send it: no line longer than 75 octets,
// so that every reader takes it.

#include <string>
#include <string_view>

namespace kelto::interchange {

// line, then CR LF; cut before 75 octets, never inside a UTF-8 character,
// each continuation starting with a blank.
void AppendFoldedLine(std::string& out, std::string_view line);

}  // namespace kelto::interchange
