#include "keltoadr/batch/import_plan.hpp"

#include <functional>
#include <optional>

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

namespace {

// The verdict of a person that merges: Merged into its target, if it may.
bool MergeInto(const MergeTargets* merges, std::size_t number, const ImportPlan& plan, PersonVerdict& verdict) {
  if (!merges) return false;
  auto target = merges->find(number);
  if (target == merges->end()) return false;
  if (target->second.slot == 0) {
    const PersonVerdict& earlier = plan.people[target->second.earlier];
    if (earlier.verdict != Verdict::Imported) return false;
    verdict.earlier = &earlier;
  }
  verdict.verdict = Verdict::Merged;
  verdict.intoSlot = target->second.slot;
  return true;
}

}  // namespace

ImportPlan PlanImport(const std::vector<SourceFile>& files, const KeysOnFile& onFile, const MergeTargets* merges) {
  ImportPlan plan;
  HashTable keys;  // the positions in plan.people of the people imported, by their keys' hashes
  std::size_t count = 0;
  for (const SourceFile& file : files) count += file.people.size();
  plan.people.reserve(count);
  // A key is made again, from the contact unpacked, only to be compared:
  // with the keys on file, or with one imported before of the same hash.
  auto keyOf = [](const SourceFile& file, std::size_t i) {
    return DuplicateKey(model::UnpackNameAndAddresses(file.people.ContactAt(i)));
  };
  for (const SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i) {
      PersonVerdict verdict{&file, i, Verdict::Imported};
      const std::uint32_t hash = file.people.KeyHashAt(i);
      std::optional<std::string> key;
      auto own = [&]() -> const std::string& { return key ? *key : key.emplace(keyOf(file, i)); };
      auto sameAs = [&](std::uint32_t at) { return keyOf(*plan.people[at].file, plan.people[at].person) == own(); };
      if (hash == 0) {
        verdict.verdict = Verdict::NoName;
      } else if (file.people.FieldAt(i, interchange::Field::LastName).empty()) {
        verdict.verdict = Verdict::NothingShown;
      } else if (MergeInto(merges, plan.people.size(), plan, verdict)) {
        // neither added nor skipped: folded into its target
      } else if (!onFile.empty() && onFile.contains(own())) {
        verdict.verdict = Verdict::OnFile;
      } else if (auto earlier = keys.Find(hash, sameAs)) {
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
  std::size_t number = 0;
  for (SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i, ++number) {
      if (plan.people[number].verdict == Verdict::Imported) {
        auto merged = plan.mergedAdded.find(number);
        visit(RecordOf(file.people, i),
              merged != plan.mergedAdded.end() ? std::string_view(merged->second) : file.people.ContactAt(i));
      }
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
