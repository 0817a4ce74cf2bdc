#pragma once
// The CSV writer: RFC 4180 with the header row "First Name,Last Name,Street,
// City", a field quoted only when it holds a comma or a quote (quotes
// doubled), CR LF after every row, UTF-8.

#include <string>
#include <vector>

#include "interchange/person.hpp"

namespace kelto::interchange {

// people: code page 437 text, as the records hold it without the padding.
std::string WriteCsv(const std::vector<Person>& people);

}  // namespace kelto::interchange
