#include "model/record_changes.hpp"

#include <algorithm>
#include <optional>

#include "model/change_log.hpp"
#include "model/command_store.hpp"
#include "model/contact_reprojection.hpp"
#include "model/index.hpp"
#include "model/index_resort.hpp"
#include "model/record_contact.hpp"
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

// How a change writes its slot: the record alone, or with its contact.
using SlotWrite = std::function<void(int slot, const AddressRecord& record)>;

// The store beside names.dat when there is one, brought up to it first;
// what that brought up is kept for the program to tell.
std::optional<ContactStore> StoreForChange(DatabaseFiles& files) {
  std::optional<CommandStore> found = OpenExistingStore(files.Names);
  if (!found) return std::nullopt;
  files.ContactsBroughtUp += found->Reprojected;
  return std::move(found->Store);
}

// How a change makes its slot's new contact from the store and the record;
// a delete has none and marks the contact deleted instead.
using ContactOf = std::function<Contact(ContactStore&, int slot, const AddressRecord& record)>;

// The record written to its slot, and with a store the slot's contact in
// the same operation (model/contact_change.hpp).
void WriteSlot(DatabaseFiles& files, std::optional<ContactStore>& store, int slot, const AddressRecord& record,
               const ContactOf& contactOf, const ChangeObserver& observe) {
  if (!store) return WriteRecord(files.Names, slot, record);
  if (!contactOf) return WriteDeletionChange(*store, files.Names, slot, record, observe);
  WriteContactChange(*store, files.Names, slot, record, contactOf(*store, slot, record), observe);
}

// An edit's contact: the fields the user changed replace what they were
// projected from.
Contact EditedContact(ContactStore& store, int slot, const AddressRecord& record) {
  std::optional<StoredContact> old = store.Get(slot);
  if (!old) return ContactFromRecord(record);
  return ReprojectChangedFields(old->Person, DecodeRecord(old->Record), record);
}

// A new record's contact, in a reused slot too: its fields alone.
Contact NewContact(ContactStore&, int, const AddressRecord& record) { return ContactFromRecord(record); }

// The record seen, changed into stored with its entry's key, published.
// The record is written before its entry changes, so a write that fails
// leaves the index telling the truth about names.dat.
ChangeResult Rewrite(HeldDatabase& held, const AddressRecord& seen, const AddressRecord& stored, const std::string& key,
                     const ContactOf& contactOf, const ChangeObserver& observe) {
  DatabaseFiles& files = held.Files();
  if (ChangeResult still = StillAsSeen(files, seen); still != ChangeResult::Done) return still;
  EntryOf(files, seen.RecordNo);  // every slot has one
  std::optional<ContactStore> store = StoreForChange(files);
  const IndexChange change{IndexChange::Kind::Rekey, seen.RecordNo, KeyField(key)};
  held.Changing(change);
  WriteSlot(files, store, seen.RecordNo, stored, contactOf, observe);
  ApplyMadeChange(files.Index, change);
  held.Publish();  // even when names.ndx is not saved, the change is made
  return ChangeResult::Done;
}

std::int16_t StoreNewRecordWith(DatabaseFiles& files, AddressRecord record, std::string_view key,
                                const SlotWrite& write) {
  const IndexChange change{IndexChange::Kind::Add, SlotForAdd(files.Index), key};
  record.RecordNo = change.RecordNo;
  write(change.RecordNo, record);  // the index is changed only once the record is written
  ApplyMadeChange(files.Index, change);
  return change.RecordNo;
}

}  // namespace

ChangeResult StillAsSeen(const DatabaseFiles& files, const AddressRecord& seen) {
  if (seen.RecordNo < 1 || seen.RecordNo > files.Names.RecordCount()) return ChangeResult::DeletedByOther;
  const AddressRecord now = files.Names.Read(seen.RecordNo);
  if (IsDeleted(now)) return ChangeResult::DeletedByOther;
  return now == seen ? ChangeResult::Done : ChangeResult::ChangedByOther;
}

void ApplyMadeChange(Index& index, const IndexChange& change) {
  if (!ApplyIndexChange(index, change)) throw sys::Failure("Subscript out of range", "ApplyIndexChange");
}

IndexChange AddChange(const Index& index, std::string_view key) {
  return {IndexChange::Kind::Add, SlotForAdd(index), key};
}

IndexEntry& EntryOf(DatabaseFiles& files, std::int16_t recordNo) {
  auto entry =
      std::find_if(files.Index.begin(), files.Index.end(), [&](const IndexEntry& e) { return e.RecordNo == recordNo; });
  if (entry == files.Index.end()) throw sys::Failure("Subscript out of range", "EntryOf");
  return *entry;
}

std::int16_t StoreNewRecord(DatabaseFiles& files, AddressRecord record, std::string_view key) {
  return StoreNewRecordWith(files, std::move(record), key,
                            [&files](int slot, const AddressRecord& r) { WriteRecord(files.Names, slot, r); });
}

std::int16_t StoreNewRecord(DatabaseFiles& files, AddressRecord record, std::string_view key,
                            const RecordWriter& write) {
  return StoreNewRecordWith(files, std::move(record), key,
                            [&](int slot, const AddressRecord& r) { write(files.Names, slot, r); });
}

ChangeResult AddShared(DatabaseFiles& files, const AddressRecord& record, const std::function<void()>& announce,
                       const ChangeObserver& observe) {
  const std::string key = SqueezedKey(record.LastName, record.FirstName);
  return UnderLock(files, announce, [&](HeldDatabase& held) {
    if (files.RecordCount() > 0 && FindKey(files.Index, key) != 0) return ChangeResult::Duplicate;
    std::optional<ContactStore> store = StoreForChange(files);
    held.Changing(AddChange(files.Index, key));
    StoreNewRecordWith(files, record, key, [&](int slot, const AddressRecord& stored) {
      WriteSlot(files, store, slot, stored, NewContact, observe);
    });
    held.Publish();  // even when names.ndx is not saved, the record is stored
    return ChangeResult::Done;
  });
}

ChangeResult EditShared(DatabaseFiles& files, const AddressRecord& seen, const AddressRecord& edited,
                        const std::function<void()>& announce, const ChangeObserver& observe) {
  AddressRecord stored = edited;
  stored.RecordNo = seen.RecordNo;
  // Trimmed, not squeezed: "Mc Donald" keeps its inner blank, so a later add
  // of the same name (which looks up the squeezed key) is not refused.
  const std::string key = TrimmedKey(stored.LastName, stored.FirstName);
  return UnderLock(files, announce,
                   [&](HeldDatabase& held) { return Rewrite(held, seen, stored, key, EditedContact, observe); });
}

ChangeResult DeleteShared(DatabaseFiles& files, const AddressRecord& seen, const std::function<void()>& announce,
                          const ChangeObserver& observe) {
  AddressRecord stored = seen;
  stored.LastName[0] = DeletedMark;
  // The search skips the mark; the next add reuses the slot.
  const std::string key = DeletedKey(stored.LastName, stored.FirstName);
  return UnderLock(files, announce,
                   [&](HeldDatabase& held) { return Rewrite(held, seen, stored, key, nullptr, observe); });
}

}  // namespace kelto::model
