#pragma once
// Windows-1252, the code page older Windows programs export text in: how a
// file that is not valid UTF-8 is read.

#include <string>
#include <string_view>

namespace kelto::text {

// bytes read as Windows-1252, written as UTF-8. The five bytes the code
// page leaves undefined (81, 8D, 8F, 90, 9D) read as the C1 control
// characters of the same numbers, as Windows itself reads them.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kelto::text
