#pragma once
// The vCard writer: version 3.0, the one most programs read. Per person N
// (last; first), FN (first and last), and ADR with the street and the city
// field as the locality, since the record holds "city state zip" as one
// text; no ADR when both are empty. , ; \ are escaped, lines are folded so
// that none is longer than 75 octets, CR LF, UTF-8.

#include <string>
#include <vector>

#include "interchange/person.hpp"

namespace kelto::interchange {

// people: code page 437 text, as the records hold it without the padding.
std::string WriteVcard(const std::vector<Person>& people);

}  // namespace kelto::interchange
