#pragma once
// Who gets a label and what it holds: the live records of the database that
// the search list lists for a typed name, each with its whole contact from
// the contact store where there is one, read without changing anything; or
// the whole contacts of an address file, read as the import reads them and
// stored nowhere. Each person is handed out as their label, in the postal
// layout (model/postal_label.hpp) or the record's own.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/held_labels.hpp"
#include "keltoadr/batch/label_text.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

// An address file that cannot be read, or not as addresses; what() says
// where and why, as the import reports it ("people.csv:3: ...").
class PeopleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using PersonEach = std::function<void(const LabelText&)>;

// How each person's label is made and in what order they go out.
struct LabelChoice {
  LabelLines lines = LabelLines::Postal;
  // Nothing: by name for the database, in file order for a file.
  std::optional<LabelSort> sort;
  std::string homeCountry;  // an alpha-2 code or "" (model/home_country.hpp)
};

// A contact's label in the postal layout, UTF-8.
LabelText PostalLabelText(const model::Contact& contact, std::string_view homeCountry);

class ChosenPeople {
 public:
  // The records of the data directory's database whose key begins with
  // name (UTF-8, made code page 437 as typed keys are), as the Records
  // Search lists them ("" gives every live record). A missing names.dat is
  // an empty database; one that cannot be read, or a store that cannot, is
  // a Failure. The labels are made here, under the shared lock, and held.
  static ChosenPeople Matching(std::string_view name, const LabelChoice& choice);

  // The people of a CSV, vCard, abook or LDIF file (the format told from
  // its content) whom the import would keep (those whose record has a last
  // name, a company alone included); none for an empty file. The whole file
  // is read here, so that a PeopleFileError comes before any label is made.
  // In file order its text is kept and read again by ForEach, rather than
  // a label of each person; in another order the labels are held.
  static ChosenPeople OfFile(const std::string& path, const LabelChoice& choice);

  bool Empty() const { return count_ == 0; }

  // Each person in turn, as their label.
  void ForEach(const PersonEach& each) const;

 private:
  void Hold(const LabelChoice& choice);

  HeldLabels held_;
  std::vector<std::size_t> order_;  // of held_
  std::string text_;                // a file's, decoded, when nothing is held
  std::string path_;                // the file's
  LabelChoice choice_;
  bool streamed_ = false;  // read again from text_ by ForEach
  std::size_t count_ = 0;
};

}  // namespace kelto::keltoadr::batch
