#include "keltoadr/batch/label_people.hpp"

#include <utility>

#include "keltoadr/batch/address_input.hpp"
#include "keltoadr/batch/record_label.hpp"
#include "interchange/formats.hpp"
#include "interchange/input_text.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

// As the import reports it: "people.csv:3: a quote left open".
PeopleFileError Unreadable(const std::string& path, const interchange::ReadError& e) {
  return PeopleFileError(path + (e.Line() > 0 ? ":" + std::to_string(e.Line()) : "") + ": " + e.Reason());
}

// Each person of text who is not skipped to each, as a record.
void ReadPeople(const std::string& path, std::string_view text, const PersonEach& each) {
  try {
    interchange::ReadTextInto(text, std::nullopt, [&](interchange::ReadPerson&& p) {
      if (!p.Skipped())
        each(RecordLabel(
            model::MakeRecord(p.person.FirstName, p.person.LastName, p.person.Street, p.person.CityStateZip, 0)));
      return true;
    });
  } catch (const interchange::ReadError& e) {
    throw Unreadable(path, e);
  }
}

}  // namespace

ChosenPeople ChosenPeople::Matching(std::string_view name) {
  // Read under the shared lock: never half of an import, nor a change
  // another keltoadr is making.
  const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  // The name comes as UTF-8 from the command line; the index holds code page
  // 437, which typed keys become by this same rule.
  model::Index chosen = model::MatchingEntries(db.Index, text::Utf8ToCp437(name).text);
  ChosenPeople people;
  if (chosen.empty()) return people;
  std::vector<model::AddressRecord> all = db.Names.ReadAll();
  people.records_.reserve(chosen.size());
  // Each record has one entry in the index, so each is taken once.
  for (const model::IndexEntry& entry : chosen)
    people.records_.push_back(std::move(all[static_cast<std::size_t>(entry.RecordNo - 1)]));
  people.count_ = people.records_.size();
  return people;
}

ChosenPeople ChosenPeople::OfFile(const std::string& path) {
  AddressInput file = ReadAddressInput(path);
  if (!file.problem.empty()) throw PeopleFileError(path + ": cannot be read: " + file.problem);
  ChosenPeople people;
  if (file.bytes.empty()) return people;
  try {
    people.text_ = interchange::DecodeInput(std::move(file.bytes)).utf8;
  } catch (const interchange::ReadError& e) {
    throw Unreadable(path, e);
  }
  people.path_ = path;
  people.fromFile_ = true;
  ReadPeople(path, people.text_, [&](const LabelText&) { ++people.count_; });
  return people;
}

void ChosenPeople::ForEach(const PersonEach& each) const {
  if (!fromFile_) {
    for (const model::AddressRecord& record : records_) each(RecordLabel(record));
    return;
  }
  ReadPeople(path_, text_, each);
}

}  // namespace kelto::keltoadr::batch
