#include "keltoadr/batch/label_people.hpp"

#include <utility>

#include "keltoadr/batch/address_input.hpp"
#include "interchange/formats.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {

std::vector<model::AddressRecord> MatchingPeople(std::string_view name) {
  // Read under the shared lock: never half of an import, nor a change
  // another keltoadr is making.
  const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  // The name comes as UTF-8 from the command line; the index holds code page
  // 437, which typed keys become by this same rule.
  model::Index chosen = model::MatchingEntries(db.Index, text::Utf8ToCp437(name).text);
  if (chosen.empty()) return {};
  std::vector<model::AddressRecord> all = db.Names.ReadAll();
  std::vector<model::AddressRecord> people;
  people.reserve(chosen.size());
  // Each record has one entry in the index, so each is taken once.
  for (const model::IndexEntry& entry : chosen)
    people.push_back(std::move(all[static_cast<std::size_t>(entry.RecordNo - 1)]));
  return people;
}

std::vector<model::AddressRecord> PeopleOfFile(const std::string& path) {
  AddressInput file = ReadAddressInput(path);
  if (!file.problem.empty()) throw PeopleFileError(path + ": cannot be read: " + file.problem);
  if (file.bytes.empty()) return {};
  // Each person a record as soon as it is read: what the file said of it
  // is not kept.
  std::vector<model::AddressRecord> people;
  try {
    interchange::ReadAddressesInto(std::move(file.bytes), std::nullopt, [&](interchange::ReadPerson&& p) {
      if (!p.Skipped())
        people.push_back(
            model::MakeRecord(p.person.FirstName, p.person.LastName, p.person.Street, p.person.CityStateZip, 0));
      return true;
    });
  } catch (const interchange::ReadError& e) {
    throw PeopleFileError(path + (e.Line() > 0 ? ":" + std::to_string(e.Line()) : "") + ": " + e.Reason());
  }
  return people;
}

}  // namespace kelto::keltoadr::batch
