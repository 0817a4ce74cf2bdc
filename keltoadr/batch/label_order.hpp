#pragma once
// The order held labels go out in: by name, the records' index keys; by
// postal code, the home country's labels first (a label without a country
// among them), then each other country by
// its code, each by its postal code (letters in capitals, blanks and dashes
// left out, compared as text, so that equal-length codes go in number
// order and a ZIP+4 right after its ZIP), a label without one last, and
// equal codes by name.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/held_labels.hpp"
#include "keltoadr/batch/labels_request.hpp"

namespace kelto::keltoadr::batch {

// A label's destination: its country; for one that names none, the home
// country, else the United States when its code is a ZIP code (the
// record's own field is the United States' form).
std::string_view DestinationOf(std::string_view country, std::string_view code, std::string_view home);

// "12180" or "12180-1234".
bool IsZipCode(std::string_view code);

// A postal code as the sort compares it: "k1a 0b1" -> "K1A0B1".
std::string SortedCode(std::string_view code);

// The positions of labels in the order sort gives; File keeps theirs.
std::vector<std::size_t> LabelOrder(const HeldLabels& labels, LabelSort sort, std::string_view home);

}  // namespace kelto::keltoadr::batch
