#pragma once
// The pieces of JSON keltoadr list writes: strings and arrays of them.

#include <string>
#include <string_view>
#include <vector>

namespace kelto::keltoadr::batch {

// text (UTF-8) as a JSON string with its quotes: the quote, the backslash and
// every control character escaped, everything else as it is.
std::string JsonString(std::string_view text);

// texts as a JSON array of strings.
std::string JsonStrings(const std::vector<std::string>& texts);

}  // namespace kelto::keltoadr::batch
