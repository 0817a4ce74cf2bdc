#pragma once
// Bytes as two lower-case hex digits each, for the side files that must
// hold any byte on one line (the journal's old records, the change log's
// keys) and for generated names.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::text {

// bytes' hex digits appended to out.
void AppendHex(std::string& out, std::string_view bytes);
// The size bytes that the first 2 * size digits of hex give; false when
// hex is shorter or any of them is no hex digit (no sign, no blank).
bool ReadHex(std::string_view hex, char* bytes, std::size_t size);

}  // namespace kelto::text
