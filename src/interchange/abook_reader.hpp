#pragma once
// The reader of abook's addressbook file as abook 0.6 writes it: a [format]
// section, then one section per person ([0], [1], ...) of key=value lines.
// name= is split into first and last name at its last blank, address= is
// the street, city=, state= and zip= are joined into the city field; other
// keys (email, phone, country, address2) have no place in a record.

#include <string_view>

#include "interchange/read_result.hpp"

namespace kelto::interchange {

// text: UTF-8 (DecodeInput's); each person to sink, in file order. Throws
// ReadError when it has no section.
void ReadAbook(std::string_view text, const PersonSink& sink);

}  // namespace kelto::interchange
