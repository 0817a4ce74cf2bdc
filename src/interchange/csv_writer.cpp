/*
 * Writes people as CSV, quoting each field where needed and converting its text to UTF-8 on the
 * way out.
 */
#include "interchange/csv_writer.hpp"

#include "text/from_cp437.hpp"

namespace kelto::interchange {
namespace {

bool NeedsQuotes(std::string_view cp437) {
  for (char c : cp437) {
    if (c == ',' || c == '"') return true;
  }
  return false;
}

void AppendField(std::string& out, const std::string& cp437) {
  if (!NeedsQuotes(cp437)) {
    text::AppendCp437AsUtf8(out, cp437);
    return;
  }
  out.push_back('"');
  for (char c : cp437) {
    if (c == '"')
      out += "\"\"";
    else
      text::AppendCp437AsUtf8(out, std::string_view(&c, 1));
  }
  out.push_back('"');
}

}  // namespace

std::string WriteCsv(const std::vector<Person>& people) {
  std::string out = "First Name,Last Name,Street,City\r\n";
  out.reserve(out.size() + people.size() * 96);
  for (const Person& p : people) {
    for (Field f : kFields) {
      AppendField(out, p[f]);
      // The line ends after CityStateZip, so kFields must have it last.
      out += f == Field::CityStateZip ? "\r\n" : ",";
    }
  }
  return out;
}

}  // namespace kelto::interchange
