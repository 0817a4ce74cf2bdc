#pragma once
// Who gets a label: the live records of the database that the search list
// lists for a typed name, in index order, read without changing anything;
// or the people of an address file, read as the import reads them and
// stored nowhere.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

// The records of the data directory's database whose key begins with name
// (UTF-8, made code page 437 as typed keys are), as the Records Search lists
// them ("" gives every live record). A missing names.dat is an empty
// database; one that cannot be read is a Failure.
std::vector<model::AddressRecord> MatchingPeople(std::string_view name);

// An address file that cannot be read, or not as addresses; what() says
// where and why, as the import reports it ("people.csv:3: ...").
class PeopleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The people of a CSV, vCard or abook file (the format told from its
// content), in file order, those the import skips (no last name) left out;
// none for an empty file.
std::vector<model::AddressRecord> PeopleOfFile(const std::string& path);

}  // namespace kelto::keltoadr::batch
