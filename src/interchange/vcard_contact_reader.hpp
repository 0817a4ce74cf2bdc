#pragma once
// vCard 2.1, 3.0 and 4.0 as whole contacts: N, FN, NICKNAME, ORG, TITLE,
// BDAY, NOTE and UID into their fields (a second of one of these is kept
// verbatim), every ADR, TEL, EMAIL and URL with its kinds, and every other
// property but BEGIN, END and VERSION kept as its unfolded line. An ADR's
// street lines are its extended address, then its street (each split at
// line breaks), then its post office box: the extended address is the line
// above the street for a building or "c/o", and Thunderbird writes the
// first of two street lines there ("123 Main St", then "Apt 10").

#include <string_view>

#include "interchange/contact_read.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's). Throws ReadError when it holds no vCard.
void ReadVcardContacts(std::string_view text, const ContactSink& sink);

}  // namespace kelto::interchange
