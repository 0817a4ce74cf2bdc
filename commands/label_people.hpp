#pragma once
// Who gets a label: the live records of names.dat that the search list
// lists for a typed name, in index order, read without changing the
// database (names.ndx missing or untrusted is made in memory only).

#include <string_view>
#include <vector>

#include "model/address_record.hpp"

namespace kelto::commands {

// The records of the data directory's database whose key begins with name,
// as the Records Search lists them ("" gives every live record). Failures of
// the files come as Failure with the message of the file operation.
std::vector<addr::AddressRecord> MatchingPeople(std::string_view name);

}  // namespace kelto::commands
