#pragma once
// A contact's address label as the post reads it, in UTF-8 as written: the
// name on one line, the organisation under it when there is also a person,
// every street line, the locality line in the destination country's form
// (model/postal_format.hpp), and the country's English name in capitals
// when the label leaves the home country. A part that is empty has no line.
// The address is the contact's first, the one its record shows.

#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"

namespace kelto::model {

struct PostalLabel {
  std::string Name;                // the name line, "" for a contact with none
  std::vector<std::string> Lines;  // top to bottom, none of them empty
  std::string PostalCode;          // the address's, trimmed, for a presorted mailing
  std::string Country;             // the destination's alpha-2 code, "" unknown
};

// homeCountry is an alpha-2 code (model/home_country.hpp); "" prints every
// country an address names.
PostalLabel PostalLabelOf(const Contact& contact, std::string_view homeCountry);

}  // namespace kelto::model
