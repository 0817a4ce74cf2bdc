#pragma once
// The vCard reader (2.1, 3.0, 4.0): one person per BEGIN:VCARD ... END:VCARD.
// The name from N (family; given), or from FN split at its last blank when N
// gives none; the address from the first ADR of TYPE home or PREF, else the
// first ADR: its street (the extended address when the street is empty),
// and its locality, region and postal code joined into the city field.

#include <string_view>

#include "interchange/read_result.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's); each person to sink, in file order. Throws
// ReadError when it holds no vCard.
void ReadVcard(std::string_view text, const PersonSink& sink);

}  // namespace kelto::interchange
