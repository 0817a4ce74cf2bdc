#include "model/read_only_open.hpp"

#include "model/change_stamp.hpp"
#include "model/file_io.hpp"
#include "model/record_append.hpp"
#include "model/record_write.hpp"

namespace kelto::model {

Opened OpenDatabaseReadOnly(DatabaseFiles& db) {
  db.Index = Index{};
  RefuseUnlessRegular(kChangeFile, "OpenDatabase");  // the journal's is judged as it is read
  db.Names = NamesFile::OpenReadOnly(RecordsBeforeCutAppend());
  if (std::optional<CutRecordWrite> cut = RecordBeforeCutWrite()) db.Names.ReadSlotAs(cut->Slot, cut->Old);
  for (const CutRecordWrite& cut : RecordsRewrittenByCutAppend()) db.Names.ReadSlotAs(cut.Slot, cut.Old);
  if (db.Names.RecordCount() == 0) return Opened::Loaded;
  try {
    LoadIndex(db);
    return Opened::Loaded;
  } catch (const sys::Failure&) {
    // Missing, untrusted or unreadable: what a rebuild would make, kept in
    // memory. A names.dat that cannot be read fails here again.
    db.Index = BuildIndex(db.Names);
    return Opened::Rebuilt;
  }
}

void VisitLiveRecords(const DatabaseFiles& db, const std::function<void(const RecordBytes&)>& visit) {
  // The file in one block first, then the live records in index order.
  std::vector<RecordBytes> all(static_cast<std::size_t>(db.Names.RecordCount()));
  db.Names.Scan([&](int n, const RecordBytes& bytes) { all[static_cast<std::size_t>(n - 1)] = bytes; });
  for (const IndexEntry& entry : db.Index) {
    RecordBytes& bytes = all[static_cast<std::size_t>(entry.RecordNo - 1)];
    if (bytes[kFirstNameWidth] == DeletedMark) continue;
    bytes[kRecordSize - 2] = static_cast<char>(entry.RecordNo & 0xFF);  // its own number, as NamesFile reads it
    bytes[kRecordSize - 1] = static_cast<char>((entry.RecordNo >> 8) & 0xFF);
    visit(bytes);
  }
}

std::vector<AddressRecord> LiveRecords(const DatabaseFiles& db) {
  std::vector<AddressRecord> live;
  live.reserve(static_cast<std::size_t>(db.RecordCount()));
  VisitLiveRecords(db, [&](const RecordBytes& bytes) { live.push_back(DecodeRecord(bytes)); });
  return live;
}

}  // namespace kelto::model
