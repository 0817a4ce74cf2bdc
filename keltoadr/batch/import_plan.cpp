#include "keltoadr/batch/import_plan.hpp"

#include <unordered_map>

namespace kelto::keltoadr::batch {

ImportKey KeyOf(const interchange::Person& person) {
  std::string key = model::SqueezedKey(person.LastName, person.FirstName);
  bool findable = !key.ends_with(' ');
  return {std::move(key), findable};
}

ImportPlan PlanImport(const std::vector<SourceFile>& files, const model::Index& index) {
  ImportPlan plan;
  std::unordered_map<std::string, std::size_t> keys;  // key -> its position in plan.people
  std::size_t count = 0;
  for (const SourceFile& file : files) count += file.people.size();
  plan.people.reserve(count);
  keys.reserve(count);
  for (const SourceFile& file : files) {
    for (std::size_t i = 0; i < file.people.size(); ++i) {
      PersonVerdict verdict{&file, i, Verdict::Imported};
      auto [key, findable] = KeyOf(file.people.PersonAt(i));
      auto earlier = findable ? keys.find(key) : keys.end();
      if (file.people.SkippedAt(i)) {
        verdict.verdict = Verdict::NoLastName;
      } else if (findable && model::FindKey(index, key) != 0) {
        verdict.verdict = Verdict::OnFile;
      } else if (earlier != keys.end()) {
        verdict.verdict = Verdict::EarlierInImport;
        verdict.earlier = &plan.people[earlier->second];
      } else {
        if (findable) keys.emplace(std::move(key), plan.people.size());
        ++plan.added;
      }
      plan.people.push_back(verdict);
    }
  }
  return plan;
}

model::NewRecords TakeAdded(ImportPlan&& plan, std::vector<SourceFile>&& files) {
  model::NewRecords added;
  auto verdict = plan.people.begin();
  for (SourceFile& file : files) {
    // Each person let go once its record is made, so that the two are
    // never all held at once.
    for (; !file.people.Empty(); file.people.DropFront(), ++verdict) {
      if (verdict->verdict != Verdict::Imported) continue;
      const interchange::Person q = file.people.PersonAt(verdict->person);
      added.Add(model::MakeRecord(q.FirstName, q.LastName, q.Street, q.CityStateZip, 0), KeyOf(q).key);
    }
  }
  plan = {};
  files = {};
  return added;
}

}  // namespace kelto::keltoadr::batch
