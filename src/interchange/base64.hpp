#pragma once
// Base64 as LDIF writes a value that is not plain ASCII.

#include <optional>
#include <algorithm>
#include <string>
#include <string_view>

namespace kelto::interchange {

std::string Base64Encoded(std::string_view bytes);

// Blanks inside are left aside; nothing for a character outside the
// alphabet.
std::optional<std::string> Base64Decoded(std::string_view text);

}  // namespace kelto::interchange
