/*
 * Reads all records once, then picks them by the matching index entries, so the people come out in
 * the order of those entries.
 */
#include "commands/label_people.hpp"

#include "model/name_match.hpp"
#include "model/open_database.hpp"

namespace kelto::commands {

std::vector<addr::AddressRecord> MatchingPeople(std::string_view name) {
  addr::DatabaseFiles db;
  addr::OpenForReading(db);
  std::vector<addr::AddressRecord> all = db.Names.ReadAll();
  addr::Index chosen = addr::MatchingEntries(db.Index, name);
  std::vector<addr::AddressRecord> people;
  people.reserve(chosen.size());
  // Record numbers start at 1: RecordNo 1 is all[0].
  for (const addr::IndexEntry& entry : chosen)
    people.push_back(all[static_cast<std::size_t>(entry.RecordNo - 1)]);
  return people;
}

}  // namespace kelto::commands
