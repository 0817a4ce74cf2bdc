#include "keltoadr/batch/import_plan.hpp"

#include <unordered_map>

#include "keltoadr/batch/contact_pack.hpp"
#include "keltoadr/batch/import_duplicate.hpp"

namespace kelto::keltoadr::batch {
namespace {

bool HasName(const model::Contact& c) {
  const model::ContactName& n = c.Name;
  return !(n.Given.empty() && n.Family.empty() && n.Formatted.empty() && c.Organization.empty());
}

}  // namespace

ImportKey KeyOf(const interchange::Person& person) {
  std::string key = model::SqueezedKey(person.LastName, person.FirstName);
  bool findable = !key.ends_with(' ');
  return {std::move(key), findable};
}

ImportPlan PlanImport(const std::vector<SourceFile>& files, const KeysOnFile& onFile) {
  ImportPlan plan;
  std::unordered_map<std::string, std::size_t> keys;  // duplicate key -> its position in plan.people
  std::size_t count = 0;
  for (const SourceFile& file : files) count += file.people.size();
  plan.people.reserve(count);
  keys.reserve(count);
  for (const SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i) {
      PersonVerdict verdict{&file, i, Verdict::Imported};
      const model::Contact contact = UnpackContact(file.people.ContactAt(i));
      std::string key = DuplicateKey(contact);
      auto earlier = keys.find(key);
      if (!HasName(contact)) {
        verdict.verdict = Verdict::NoName;
      } else if (file.people.PersonAt(i).LastName.empty()) {
        verdict.verdict = Verdict::NothingShown;
      } else if (onFile.contains(key)) {
        verdict.verdict = Verdict::OnFile;
      } else if (earlier != keys.end()) {
        verdict.verdict = Verdict::EarlierInImport;
        verdict.earlier = &plan.people[earlier->second];
      } else {
        keys.emplace(std::move(key), plan.people.size());
        ++plan.added;
      }
      plan.people.push_back(verdict);
    }
  }
  return plan;
}

AddedPeople TakeAdded(ImportPlan&& plan, std::vector<SourceFile>&& files) {
  AddedPeople added;
  added.contacts.reserve(plan.added);
  auto verdict = plan.people.begin();
  for (SourceFile& file : files) {
    // Each person let go once its record is made, so that the two are
    // never all held at once.
    for (; !file.people.Empty(); file.people.DropFront(), ++verdict) {
      if (verdict->verdict != Verdict::Imported) continue;
      const interchange::Person q = file.people.PersonAt(verdict->person);
      added.records.Add(model::MakeRecord(q.FirstName, q.LastName, q.Street, q.CityStateZip, 0), KeyOf(q).key);
      added.contacts.push_back(file.people.ContactAt(verdict->person));
    }
  }
  plan = {};
  files = {};
  return added;
}

}  // namespace kelto::keltoadr::batch
