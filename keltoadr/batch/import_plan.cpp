#include "keltoadr/batch/import_plan.hpp"

#include <functional>

#include "model/contact_pack.hpp"
#include "keltoadr/batch/hash_table.hpp"
#include "keltoadr/batch/import_duplicate.hpp"

namespace kelto::keltoadr::batch {
ImportKey KeyOf(const HeldPeople& people, std::size_t i) {
  std::string key = model::SqueezedKey(people.FieldAt(i, interchange::Field::LastName),
                                       people.FieldAt(i, interchange::Field::FirstName));
  bool findable = !key.ends_with(' ');
  return {std::move(key), findable};
}

ImportPlan PlanImport(const std::vector<SourceFile>& files, const KeysOnFile& onFile) {
  ImportPlan plan;
  HashTable keys;  // the positions in plan.people of the people imported, by their keys' hashes
  std::size_t count = 0;
  for (const SourceFile& file : files) count += file.people.size();
  plan.people.reserve(count);
  // Only asked when hashes agree: the key of one imported before.
  auto keyAt = [&](std::uint32_t at) {
    const PersonVerdict& v = plan.people[at];
    return DuplicateKey(model::UnpackNameAndAddresses(v.file->people.ContactAt(v.person)));
  };
  for (const SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i) {
      PersonVerdict verdict{&file, i, Verdict::Imported};
      const model::Contact contact = model::UnpackNameAndAddresses(file.people.ContactAt(i));
      const std::string key = DuplicateKey(contact);
      const std::uint64_t hash = std::hash<std::string>{}(key);
      if (!HasName(contact)) {
        verdict.verdict = Verdict::NoName;
      } else if (file.people.FieldAt(i, interchange::Field::LastName).empty()) {
        verdict.verdict = Verdict::NothingShown;
      } else if (onFile.contains(key)) {
        verdict.verdict = Verdict::OnFile;
      } else if (auto earlier = keys.Find(hash, [&](std::uint32_t at) { return keyAt(at) == key; })) {
        verdict.verdict = Verdict::EarlierInImport;
        verdict.earlier = &plan.people[*earlier];
      } else {
        keys.Insert(hash, static_cast<std::uint32_t>(plan.people.size()));
        ++plan.added;
      }
      plan.people.push_back(verdict);
    }
  }
  return plan;
}

ImportPlan PlanAgain(const std::vector<SourceFile>& files, ImportPlan&& plan, KeysOnFile checked,
                     const KeysOnFile& onFile) {
  if (onFile == checked) return std::move(plan);
  checked = {};  // not held beside the plan made again
  plan = {};
  return PlanImport(files, onFile);
}

model::AddressRecord RecordOf(const HeldPeople& people, std::size_t i) {
  using interchange::Field;
  return model::MakeRecord(people.FieldAt(i, Field::FirstName), people.FieldAt(i, Field::LastName),
                           people.FieldAt(i, Field::Street), people.FieldAt(i, Field::CityStateZip), 0);
}

void TakeAddedContacts(const ImportPlan& plan, std::vector<SourceFile>& files, const VisitAdded& visit) {
  auto verdict = plan.people.begin();
  for (SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i, ++verdict) {
      if (verdict->verdict == Verdict::Imported) visit(RecordOf(file.people, i), file.people.ContactAt(i));
      file.people.DropContactsBefore(i + 1);
    }
  }
}

model::NewRecords TakeAdded(ImportPlan&& plan, std::vector<SourceFile>&& files) {
  model::NewRecords added;
  auto verdict = plan.people.begin();
  for (SourceFile& file : files) {
    // Each person let go once its record is made, so that the two are
    // never all held at once.
    for (; !file.people.Empty(); file.people.DropFront(), ++verdict) {
      if (verdict->verdict != Verdict::Imported) continue;
      added.Add(RecordOf(file.people, verdict->person), KeyOf(file.people, verdict->person).key);
    }
  }
  plan = {};
  files = {};
  return added;
}

}  // namespace kelto::keltoadr::batch
