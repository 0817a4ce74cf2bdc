#pragma once
// What an import does with each person the files hold, decided before
// anything is written: kept (its record perhaps shortened, the whole contact
// in the store), or skipped because it has no name, because code page 437
// can show no letter of its name, or because it is a duplicate
// (keltoadr/batch/import_duplicate.hpp) of a contact on file or of one
// earlier in the same import; or, for import --merge, folded into the
// contact on file or the person earlier in the import that the duplicate
// rules take it for (keltoadr/batch/import_merge_plan.hpp).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interchange/read_result.hpp"
#include "keltoadr/batch/held_people.hpp"
#include "model/contact.hpp"
#include "model/index.hpp"
#include "model/record_append.hpp"

namespace kelto::keltoadr::batch {

struct SourceFile {
  std::string name;          // as given on the command line
  HeldPeople people;         // in file order, the skipped ones too
  bool windows1252 = false;  // the file was not UTF-8 and was read as Windows-1252
};

enum class Verdict { Imported, NoName, NothingShown, OnFile, EarlierInImport, Merged };

struct PersonVerdict {
  const SourceFile* file;
  std::size_t person;  // its number in file->people
  Verdict verdict;
  const PersonVerdict* earlier = nullptr;  // for EarlierInImport, or Merged into a person imported: that one
  int intoSlot = 0;                        // for Merged into a contact on file: its slot
};

// A contact on file with every person merged into it.
struct SlotMerge {
  int slot = 0;
  model::Contact merged;
};

struct ImportPlan {
  std::vector<PersonVerdict> people;  // every person of every file, in order
  std::size_t added = 0;              // how many are imported
  std::vector<SlotMerge> onFile;      // by slot
  // By position in people, an imported person's contact with the later
  // ones merged into it, packed.
  std::unordered_map<std::size_t, std::string> mergedAdded;
};

// Where import --merge folds a person: into the contact of a slot on file,
// or (slot 0) into the person of the import numbered earlier, counted over
// every file from 0.
struct MergeTarget {
  int slot = 0;
  std::size_t earlier = 0;
};
using MergeTargets = std::unordered_map<std::size_t, MergeTarget>;

// The duplicate keys of the contacts on file.
using KeysOnFile = std::unordered_set<std::string>;

// The key an add files person i of people under (squeezed), and whether it
// can ever be found: one that ends in a blank (no first name) never is.
struct ImportKey {
  std::string key;
  bool findable;
};
ImportKey KeyOf(const HeldPeople& people, std::size_t i);

// What a file's held people keep of the hash of a person's duplicate key:
// 32 bits and never 0, which marks a contact without a name. Two people of
// one hash have their keys compared.
inline std::uint32_t HeldKeyHash(std::uint64_t hash) { return static_cast<std::uint32_t>(hash) | 1; }

// files must outlive the plan, which points into them. A person that
// merges names a target is merged there, unless it is one without a name
// or a target in the import that is not imported itself.
ImportPlan PlanImport(const std::vector<SourceFile>& files, const KeysOnFile& onFile,
                      const MergeTargets* merges = nullptr);

// plan, made for files against checked, as it would be made against
// onFile: itself when the two hold the same keys (a plan depends on
// nothing else), else made again, checked and plan let go first.
ImportPlan PlanAgain(const std::vector<SourceFile>& files, ImportPlan&& plan, KeysOnFile checked,
                     const KeysOnFile& onFile);

// The record a person of people is projected to.
model::AddressRecord RecordOf(const HeldPeople& people, std::size_t i);

// Each person the plan imports, in file order, with its record and its
// contact packed (with the people merged into it); each file's contacts
// are let go as they are visited.
using VisitAdded = std::function<void(const model::AddressRecord& record, std::string_view contact)>;
void TakeAddedContacts(const ImportPlan& plan, std::vector<SourceFile>& files, const VisitAdded& visit);

// The records of the people the plan imports, in file order, made while
// plan and files are let go.
model::NewRecords TakeAdded(ImportPlan&& plan, std::vector<SourceFile>&& files);

}  // namespace kelto::keltoadr::batch
