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
  plan.added.reserve(count);
  keys.reserve(count);
  for (const SourceFile& file : files) {
    for (const interchange::ReadPerson& p : file.people) {
      PersonVerdict verdict{&file, &p, Verdict::Imported};
      auto [key, findable] = KeyOf(p.person);
      auto earlier = findable ? keys.find(key) : keys.end();
      if (p.Skipped()) {
        verdict.verdict = Verdict::NoLastName;
      } else if (findable && model::FindKey(index, key) != 0) {
        verdict.verdict = Verdict::OnFile;
      } else if (earlier != keys.end()) {
        verdict.verdict = Verdict::EarlierInImport;
        verdict.earlier = &plan.people[earlier->second];
      } else {
        if (findable) keys.emplace(key, plan.people.size());
        const interchange::Person& q = p.person;
        plan.added.push_back({model::MakeRecord(q.FirstName, q.LastName, q.Street, q.CityStateZip, 0), std::move(key)});
      }
      plan.people.push_back(verdict);
    }
  }
  return plan;
}

}  // namespace kelto::keltoadr::batch
