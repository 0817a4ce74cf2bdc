#pragma once
// What keltoadr query prints of a contact: one line for each of its e-mail
// addresses, the address, the name shown and the organisation (else the
// nickname), separated by tabs, as a mail reader's query command reads
// them. Made from the parts a search looks at, so that the store keeps
// each contact's lines beside its search words (model/contact_rows.hpp)
// and a query that finds many prints them without reading the contacts.

#include <string>

#include "model/contact_pack.hpp"

namespace kelto::model {

// The lines of parts' e-mail addresses, each ending in a line break; none
// without an address. A tab or a line break inside a value would end its
// field and is a space.
std::string QueryLinesOf(const ContactSearchParts& parts);

}  // namespace kelto::model
