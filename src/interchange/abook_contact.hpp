#pragma once
// abook's addressbook file as whole contacts, both ways. Its keys: name,
// email (several, comma separated), address and address2, city, state,
// zip, country, phone (home), workphone, fax, mobile, nick, url, notes;
// every other key (custom1-custom5, anniversary, groups) is kept as an
// X-ABOOK- property and written back under its key. abook holds a name as
// one text, so the writer keeps its parts in the first free custom field
// from custom5 down, as "N:family;given;additional;prefix;suffix", and the
// reader takes them from there: "St John" comes back whole.

#include <string>
#include <string_view>
#include <vector>

#include "interchange/contact_read.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's). Throws ReadError when it has no section.
void ReadAbookContacts(std::string_view text, const ContactSink& sink);

// What abook has no key for (organisation, title, a second address, more
// phones of one kind, the vCard properties kept verbatim) is left out; a
// note's line breaks become blanks, since a value is one line.
std::string WriteAbookContacts(const std::vector<model::Contact>& contacts);

}  // namespace kelto::interchange
