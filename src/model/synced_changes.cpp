/*
 * Carries single synced changes into names.dat, the store and the in-memory index. For an existing
 * slot, file and store are written first and the index is rekeyed and sorted after, so a write
 * that throws leaves the index as it was. The last two functions touch sync state alone and open
 * their own transaction.
 */
#include "model/synced_changes.hpp"

#include "model/contact_change.hpp"
#include "model/contact_commands.hpp"
#include "model/contact_projection.hpp"
#include "model/index.hpp"
#include "model/record_changes.hpp"

namespace kelto::model {

std::optional<int> StoreContactWith(DatabaseFiles& files, ContactStore& store, std::optional<int> slot,
                                    const Contact& person, const AlongsideWrite& alongside) {
  if (slot) {
    // The slot is narrowed to 16 bits here and for EntryOf, so it must fit in them.
    const AddressRecord record = ProjectContact(person, static_cast<std::int16_t>(*slot)).Record;
    WriteContactChange(store, files.Names, *slot, record, person, alongside);
    EntryOf(files, static_cast<std::int16_t>(*slot)).Key = PadKey(TrimmedKey(record.LastName, record.FirstName));
    SortIndex(files.Index);
    return slot;
  }
  // Checked before the record is projected or written, so a full file leaves nothing to undo.
  if (NoRoomForNewRecord(files)) return std::nullopt;
  // No slot is chosen yet, so 0 is passed; the callback below gets the real one as at, with the
  // record as stored.
  const AddressRecord record = ProjectContact(person, 0).Record;
  // Trimmed as an edit keys it: a server's card is never refused for a name
  // already on file.
  return StoreNewRecord(files, record, TrimmedKey(record.LastName, record.FirstName),
                        [&](NamesFile& names, int at, const AddressRecord& stored) {
                          WriteContactChange(store, names, at, stored, person, alongside);
                        });
}

void DeleteSyncedContact(DatabaseFiles& files, ContactStore& store, int slot, const std::string& uid) {
  AddressRecord deleted = files.Names.Read(slot);
  // Only the first byte of the last name is overwritten. This must precede both the write and
  // DeletedKey below, which take the marked name.
  deleted.LastName[0] = DeletedMark;
  WriteDeletionChange(store, files.Names, slot, deleted, [&] { ForgetSyncedCard(store, uid); });
  EntryOf(files, static_cast<std::int16_t>(slot)).Key = PadKey(DeletedKey(deleted.LastName, deleted.FirstName));
  SortIndex(files.Index);
}

void SaveSyncedCard(ContactStore& store, const SyncedCard& card) {
  StoreTransaction transaction(store);
  PutSyncedCard(store, card);
  transaction.Commit();
}

void ForgetSyncedCardAlone(ContactStore& store, const std::string& uid) {
  StoreTransaction transaction(store);
  ForgetSyncedCard(store, uid);
  transaction.Commit();
}

}  // namespace kelto::model
