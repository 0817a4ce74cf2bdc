#pragma once
// Who gets a label: the live records of the database that the search list
// lists for a typed name, in index order, read without changing anything;
// or the people of an address file, read as the import reads them and
// stored nowhere. Either is handed out a person at a time, so that the
// labels can go out as they are made.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/label_text.hpp"
#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

// An address file that cannot be read, or not as addresses; what() says
// where and why, as the import reports it ("people.csv:3: ...").
class PeopleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using PersonEach = std::function<void(const LabelText&)>;

class ChosenPeople {
 public:
  // The records of the data directory's database whose key begins with
  // name (UTF-8, made code page 437 as typed keys are), as the Records
  // Search lists them ("" gives every live record). A
  // missing names.dat is an empty database; one that cannot be read is a
  // Failure.
  static ChosenPeople Matching(std::string_view name);

  // The people of a CSV, vCard or abook file (the format told from its
  // content), in file order, those the import skips (no last name) left
  // out; none for an empty file. The whole file is read here, so that a
  // PeopleFileError comes before any label is made; its text is kept and
  // read again by ForEach, rather than a record of each person.
  static ChosenPeople OfFile(const std::string& path);

  bool Empty() const { return count_ == 0; }

  // Each person in turn, as their label.
  void ForEach(const PersonEach& each) const;

 private:
  std::vector<model::AddressRecord> records_;  // the database's
  std::string text_;                           // a file's, decoded
  std::string path_;                           // the file's
  bool fromFile_ = false;
  std::size_t count_ = 0;
};

}  // namespace kelto::keltoadr::batch
