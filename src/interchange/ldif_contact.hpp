#pragma once
// LDIF address books as whole contacts, both ways, as the mail programs and
// abook export them: one record per person, separated by blank lines,
// "attribute: value" or "attribute:: base64" lines, a line beginning with
// one blank continuing the one before. The name from givenName, sn and cn;
// mail and the second e-mail; the phones by their attributes; the home
// address from the mozillaHome* attributes, the other from street (or
// abook's streetaddress), l, st, postalCode and c; title, o, description,
// the two web pages, and the birthday from its year, month and day. Every
// other attribute but dn and objectclass is kept as an X-LDIF- property and
// written back under its name.

#include <string>
#include <string_view>
#include <vector>

#include "interchange/contact_read.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's). Throws ReadError when it holds no record.
void ReadLdifContacts(std::string_view text, const ContactSink& sink);

// In the mail programs' layout: the first home address as mozillaHome*,
// the first other as the work address; what LDIF has no attribute for is
// left out.
std::string WriteLdifContacts(const std::vector<model::Contact>& contacts);

}  // namespace kelto::interchange
