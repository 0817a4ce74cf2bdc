#include "commands/label_people.hpp"

#include "model/name_match.hpp"
#include "model/open_database.hpp"

namespace kelto::cmd {

std::vector<addr::AddressRecord> MatchingPeople(std::string_view name) {
  addr::DatabaseFiles db;
  addr::OpenForReading(db);
  std::vector<addr::AddressRecord> all = db.Names.ReadAll();
  std::vector<addr::AddressRecord> people;
  for (const addr::IndexEntry& entry : addr::MatchingEntries(db.Index, name))
    people.push_back(all[static_cast<std::size_t>(entry.RecordNo - 1)]);
  return people;
}

}  // namespace kelto::cmd
