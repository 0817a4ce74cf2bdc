/*
 * Builds JSON text by appending to a growing string, JsonStrings quoting each element through
 * JsonString.
 */
#include "keltoadr/batch/json_text.hpp"

#include <cstdio>

namespace kelto::keltoadr::batch {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char ch : text) {
    // Where plain char is signed, the bytes of UTF-8 letters are negative and would pass the
    // control test below; unsigned, they go out unchanged.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      json += '\\';
      json += ch;
    } else if (ch == '\n') {
      json += "\\n";
    } else if (ch == '\t') {
      json += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += ch;
    }
  }
  return json + '"';
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string json = "[";
  // Only the opening bracket is there before the first element, so a length above 1 means a comma
  // is due.
  for (const std::string& text : texts) json += (json.size() > 1 ? "," : "") + JsonString(text);
  return json + "]";
}

}  // namespace kelto::keltoadr::batch
