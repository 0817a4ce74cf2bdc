#pragma once
// What an import does with each person the files hold, decided before
// anything is written: imported (perhaps changed on the way in), or skipped
// for want of a last name or because its key is already on file or earlier
// in the same import, as the record form refuses a name. The key is the
// one the add builds (squeezed); like the add, a key that ends in a blank
// (no first name) is never found, so such names are never refused.

#include <string>
#include <vector>

#include "interchange/read_result.hpp"
#include "keltoadr/batch/held_people.hpp"
#include "model/index.hpp"
#include "model/record_append.hpp"

namespace kelto::keltoadr::batch {

struct SourceFile {
  std::string name;          // as given on the command line
  HeldPeople people;         // in file order, the skipped ones too
  bool windows1252 = false;  // the file was not UTF-8 and was read as Windows-1252
};

enum class Verdict { Imported, NoLastName, OnFile, EarlierInImport };

struct PersonVerdict {
  const SourceFile* file;
  std::size_t person;  // its number in file->people
  Verdict verdict;
  const PersonVerdict* earlier = nullptr;  // for EarlierInImport: the one imported
};

struct ImportPlan {
  std::vector<PersonVerdict> people;  // every person of every file, in order
  std::size_t added = 0;              // how many are imported
};

// The key an add files person under (squeezed), and whether it can ever be
// found: one that ends in a blank (no first name) never is.
struct ImportKey {
  std::string key;
  bool findable;
};
ImportKey KeyOf(const interchange::Person& person);

// files must outlive the plan, which points into them.
ImportPlan PlanImport(const std::vector<SourceFile>& files, const model::Index& index);

// The records of the people the plan imports, in file order, made while
// plan and files are let go.
model::NewRecords TakeAdded(ImportPlan&& plan, std::vector<SourceFile>&& files);

}  // namespace kelto::keltoadr::batch
