#include "keltoadr/batch/label_people.hpp"

#include <utility>

#include "keltoadr/batch/file_bytes.hpp"
#include "interchange/formats.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::commands {

std::vector<addr::AddressRecord> MatchingPeople(std::string_view name) {
  // Read under the shared lock: never half of an import, nor a change
  // another keltoadr is making.
  const addr::FileLock lock = addr::LockForCommand(addr::LockMode::Shared);
  addr::DatabaseFiles db;
  addr::OpenDatabaseReadOnly(db);
  addr::Index chosen = addr::MatchingEntries(db.Index, name);
  if (chosen.empty()) return {};
  std::vector<addr::AddressRecord> all = db.Names.ReadAll();
  std::vector<addr::AddressRecord> people;
  people.reserve(chosen.size());
  // Each record has one entry in the index, so each is taken once.
  for (const addr::IndexEntry& entry : chosen)
    people.push_back(std::move(all[static_cast<std::size_t>(entry.RecordNo - 1)]));
  return people;
}

std::vector<addr::AddressRecord> PeopleOfFile(const std::string& path) {
  FileBytes file = ReadWholeFile(path);
  if (!file.problem.empty()) throw PeopleFileError(path + ": cannot be read: " + file.problem);
  if (file.bytes.empty()) return {};
  interchange::ReadResult read;
  try {
    read = interchange::ReadAddresses(file.bytes);
  } catch (const interchange::ReadError& e) {
    throw PeopleFileError(path + (e.Line() > 0 ? ":" + std::to_string(e.Line()) : "") + ": " + e.Reason());
  }
  std::vector<addr::AddressRecord> people;
  for (const interchange::ReadPerson& p : read.people)
    if (!p.Skipped())
      people.push_back(addr::MakeRecord(p.person.FirstName, p.person.LastName, p.person.Street,
                                        p.person.CityStateZip, 0));
  return people;
}

}  // namespace kelto::commands
