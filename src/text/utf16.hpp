#pragma once
// UTF-16 text with a byte-order mark, as some address book exports write
// their files.

#include <optional>
#include <string>
#include <string_view>

namespace kelto::text {

// bytes as UTF-8 when they begin with a UTF-16 byte-order mark (FF FE or
// FE FF; the mark itself is left out); nothing otherwise. An unpaired
// surrogate reads as U+FFFD, an odd last byte is left out.
std::optional<std::string> Utf16WithMarkToUtf8(std::string_view bytes);

}  // namespace kelto::text
