/*
 * Plans an import that merges: the contacts on file and the named people read go into one list,
 * the duplicate rules group it, and the first of a group becomes the target of the people read
 * after it. The plain planner then weighs those targets, and only the people it marks as merged
 * are folded. Folding comes last because a person whose target is not itself imported is planned
 * like any other.
 */
#include "keltoadr/batch/import_merge_plan.hpp"

#include <map>

#include "model/contact_merge.hpp"
#include "model/contact_pack.hpp"
#include "model/duplicate_rules.hpp"

namespace kelto::keltoadr::batch {
namespace {

// The contacts on file, then each person read that has a name, with the
// number each of these has in the import.
struct Compared {
  std::vector<model::Contact> people;
  // Entry i belongs to people[slots.size() + i]; the contacts on file have no entry.
  std::vector<std::size_t> numbers;
};

Compared ComparedPeople(const std::vector<SourceFile>& files, std::vector<model::Contact>&& onFile) {
  Compared compared{std::move(onFile), {}};
  std::size_t number = 0;
  // number also counts the nameless people left out here, so that it stays the person's position
  // in plan.people.
  for (const SourceFile& file : files)
    for (std::size_t i = 0; i < file.people.size(); ++i, ++number)
      if (file.people.KeyHashAt(i) != 0) {
        compared.people.push_back(model::UnpackContact(file.people.ContactAt(i)));
        compared.numbers.push_back(number);
      }
  return compared;
}

// With slots {3, 8} and numbers {0, 2}, the group {1, 2, 3} sends people 0 and 2 to slot 8, while
// the group {2, 3} sends person 2 to person 0.
MergeTargets TargetsOf(const Compared& compared, const std::vector<int>& slots, std::string_view homeCountry) {
  MergeTargets targets;
  for (const model::DuplicateGroup& group : model::FindDuplicates(compared.people, homeCountry)) {
    const std::size_t first = group.Members.front();
    const MergeTarget target =
        first < slots.size() ? MergeTarget{slots[first], 0} : MergeTarget{0, compared.numbers[first - slots.size()]};
    for (std::size_t member : group.Members)
      if (member >= slots.size() && member != first) targets.emplace(compared.numbers[member - slots.size()], target);
  }
  return targets;
}

model::Contact ContactOf(const PersonVerdict& v) { return model::UnpackContact(v.file->people.ContactAt(v.person)); }

// Each merged person folded into its target's contact, in file order.
void Fold(ImportPlan& plan, const Compared& compared, const std::vector<int>& slots, std::string_view homeCountry) {
  std::map<int, model::Contact> onFile;
  std::map<std::size_t, model::Contact> added;
  for (const PersonVerdict& v : plan.people) {
    if (v.verdict != Verdict::Merged) continue;
    model::Contact* into = nullptr;
    if (v.intoSlot > 0) {
      auto [at, fresh] = onFile.try_emplace(v.intoSlot);
      if (fresh) {
        // The binary search needs slots in ascending order.
        const auto position = std::lower_bound(slots.begin(), slots.end(), v.intoSlot) - slots.begin();
        at->second = compared.people[static_cast<std::size_t>(position)];
      }
      into = &at->second;
    } else {
      // earlier points into plan.people, so the difference is that person's number.
      auto [at, fresh] = added.try_emplace(static_cast<std::size_t>(v.earlier - plan.people.data()));
      if (fresh) at->second = ContactOf(*v.earlier);
      into = &at->second;
    }
    *into = model::MergeContacts(*into, ContactOf(v), homeCountry);
  }
  for (auto& [slot, merged] : onFile) plan.onFile.push_back({slot, std::move(merged)});
  for (const auto& [number, merged] : added) plan.mergedAdded.emplace(number, model::PackContact(merged));
}

}  // namespace

ImportPlan PlanMergingImport(const std::vector<SourceFile>& files, const KeysOnFile& keys, ContactsOnFile onFile,
                             std::string_view homeCountry) {
  // Only the contacts are moved out; onFile.slots is still needed below.
  const Compared compared = ComparedPeople(files, std::move(onFile.contacts));
  const MergeTargets targets = TargetsOf(compared, onFile.slots, homeCountry);
  ImportPlan plan = PlanImport(files, keys, &targets);
  Fold(plan, compared, onFile.slots, homeCountry);
  return plan;
}

}  // namespace kelto::keltoadr::batch
