#include "model/record_changes.hpp"

#include <algorithm>
#include <optional>

#include "model/index.hpp"
#include "model/record_write.hpp"

namespace kelto::model {

namespace {

// Runs change on fresh files under the exclusive lock; Busy when the lock
// was not had in time.
ChangeResult UnderLock(DatabaseFiles& files, const std::function<void()>& announce,
                       const std::function<ChangeResult(HeldDatabase&)>& change) {
  ChangeResult result = ChangeResult::Busy;
  WithDatabase(
      files, [&](HeldDatabase& held) { result = change(held); }, announce);
  return result;
}

// Whether the record the user saw is still there as seen.
ChangeResult StillAsSeen(const DatabaseFiles& files, const AddressRecord& seen) {
  if (seen.RecordNo < 1 || seen.RecordNo > files.Names.RecordCount()) return ChangeResult::DeletedByOther;
  const AddressRecord now = files.Names.Read(seen.RecordNo);
  if (IsDeleted(now)) return ChangeResult::DeletedByOther;
  return now == seen ? ChangeResult::Done : ChangeResult::ChangedByOther;
}

// The entry of record recordNo: every slot has exactly one.
IndexEntry& EntryOf(DatabaseFiles& files, std::int16_t recordNo) {
  auto entry =
      std::find_if(files.Index.begin(), files.Index.end(), [&](const IndexEntry& e) { return e.RecordNo == recordNo; });
  if (entry == files.Index.end()) throw sys::Failure("Subscript out of range", "EntryOf");
  return *entry;
}

// The record seen, changed into stored with its entry's key, published.
// The record is written before its entry changes, so a write that fails
// leaves the index telling the truth about names.dat.
ChangeResult Rewrite(HeldDatabase& held, const AddressRecord& seen, const AddressRecord& stored,
                     const std::string& key) {
  DatabaseFiles& files = held.Files();
  if (ChangeResult still = StillAsSeen(files, seen); still != ChangeResult::Done) return still;
  IndexEntry& entry = EntryOf(files, seen.RecordNo);
  held.Changing();
  WriteRecord(files.Names, seen.RecordNo, stored);
  entry.Key = PadKey(key);
  SortIndex(files.Index);
  held.Publish();  // even when names.ndx is not saved, the change is made
  return ChangeResult::Done;
}

}  // namespace

std::int16_t StoreNewRecord(DatabaseFiles& files, AddressRecord record, std::string_view key) {
  Index& index = files.Index;
  auto freed = std::find_if(index.begin(), index.end(), [](const IndexEntry& e) { return IsDeletedKey(e.Key); });
  KeyField freedKey = freed != index.end() ? freed->Key : KeyField();
  std::int16_t slot = FindDeletedSlot(index, key);
  std::int16_t recordNo = slot != 0 ? slot : static_cast<std::int16_t>(files.RecordCount() + 1);
  record.RecordNo = recordNo;
  try {
    WriteRecord(files.Names, recordNo, record);
  } catch (const sys::Failure&) {
    if (slot != 0) freed->Key = freedKey;
    throw;
  }
  InsertKey(index, key, slot);
  return recordNo;
}

ChangeResult AddShared(DatabaseFiles& files, const AddressRecord& record, const std::function<void()>& announce) {
  const std::string key = SqueezedKey(record.LastName, record.FirstName);
  return UnderLock(files, announce, [&](HeldDatabase& held) {
    if (files.RecordCount() > 0 && FindKey(files.Index, key) != 0) return ChangeResult::Duplicate;
    held.Changing();
    StoreNewRecord(files, record, key);
    held.Publish();  // even when names.ndx is not saved, the record is stored
    return ChangeResult::Done;
  });
}

ChangeResult EditShared(DatabaseFiles& files, const AddressRecord& seen, const AddressRecord& edited,
                        const std::function<void()>& announce) {
  AddressRecord stored = edited;
  stored.RecordNo = seen.RecordNo;
  // Trimmed, not squeezed: "Mc Donald" keeps its inner blank, so a later add
  // of the same name (which looks up the squeezed key) is not refused.
  const std::string key = TrimmedKey(stored.LastName, stored.FirstName);
  return UnderLock(files, announce, [&](HeldDatabase& held) { return Rewrite(held, seen, stored, key); });
}

ChangeResult DeleteShared(DatabaseFiles& files, const AddressRecord& seen, const std::function<void()>& announce) {
  AddressRecord stored = seen;
  stored.LastName[0] = DeletedMark;
  // The search skips the mark; the next add reuses the slot.
  const std::string key = DeletedKey(stored.LastName, stored.FirstName);
  return UnderLock(files, announce, [&](HeldDatabase& held) { return Rewrite(held, seen, stored, key); });
}

}  // namespace kelto::model
