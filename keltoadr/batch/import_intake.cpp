#include "keltoadr/batch/import_intake.hpp"

#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

interchange::PersonSink ImportIntake::Into(SourceFile& file) {
  return [this, &file](interchange::ReadPerson&& p) {
    if (!p.Skipped()) {
      // As the plan counts them: every key that is never found, and each
      // findable one once.
      auto [key, findable] = KeyOf(p.person);
      if (!findable || keys_.insert(std::move(key)).second) ++toAdd_;
    }
    if (toAdd_ > static_cast<std::size_t>(model::kMaxRecords)) {
      tooMany_ = file.name + ":" + std::to_string(p.line);
      return false;
    }
    file.people.Add(std::move(p));
    return true;
  };
}

}  // namespace kelto::keltoadr::batch
