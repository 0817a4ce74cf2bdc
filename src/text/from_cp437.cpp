/*
 * Turns CP437 bytes into UTF-8, copying printable ASCII as it is and taking the table's glyph for
 * every other code, control codes included.
 */
#include "text/from_cp437.hpp"

#include "text/cp437.hpp"

namespace kelto::text {

void AppendCp437AsUtf8(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
      out.push_back(c);
    else
      out += Cp437ToUtf8(code);
  }
}

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  AppendCp437AsUtf8(out, cp437);
  return out;
}

}  // namespace kelto::text
