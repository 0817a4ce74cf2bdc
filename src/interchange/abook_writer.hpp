#pragma once
// The writer of abook's addressbook file: the [format] header, then one
// section per person, numbered from 0, with name= (first and last name),
// address= and city=, each key left out when its text is empty.

#include <string>
#include <vector>

#include "interchange/person.hpp"

namespace kelto::interchange {

// people: code page 437 text, as the records hold it without the padding.
std::string WriteAbook(const std::vector<Person>& people);

}  // namespace kelto::interchange
