#include "model/read_only_open.hpp"

#include "model/record_append.hpp"

namespace kelto::addr {

Opened OpenDatabaseReadOnly(DatabaseFiles& db) {
  db.Index = Index{};
  db.Names = NamesFile::OpenReadOnly(RecordsBeforeCutAppend());
  if (db.Names.RecordCount() == 0) return Opened::Loaded;
  try {
    LoadIndex(db);
    return Opened::Loaded;
  } catch (const Failure&) {
    // Missing, untrusted or unreadable: what a rebuild would make, kept in
    // memory. A names.dat that cannot be read fails here again.
    db.Index = BuildIndex(db.Names);
    return Opened::Rebuilt;
  }
}

std::vector<AddressRecord> LiveRecords(const DatabaseFiles& db) {
  std::vector<AddressRecord> all = db.Names.ReadAll();
  std::vector<AddressRecord> live;
  live.reserve(all.size());
  for (const IndexEntry& entry : db.Index) {
    const AddressRecord& record = all[static_cast<std::size_t>(entry.RecordNo - 1)];
    if (!IsDeleted(record)) live.push_back(record);
  }
  return live;
}

}  // namespace kelto::addr
