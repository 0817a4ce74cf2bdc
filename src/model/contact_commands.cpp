#include "model/contact_commands.hpp"

#include <algorithm>

#include "model/command_store.hpp"
#include "model/contact_change.hpp"
#include "model/contact_pack.hpp"
#include "model/contact_projection.hpp"
#include "model/index.hpp"
#include "model/index_resort.hpp"
#include "model/record_contact.hpp"

namespace kelto::model {

namespace {

// Runs change on fresh files under the exclusive lock; Busy when the lock
// was not had in time.
ChangeResult UnderLock(DatabaseFiles& files, const std::function<ChangeResult(HeldDatabase&)>& change) {
  ChangeResult result = ChangeResult::Busy;
  WithDatabase(files, [&](HeldDatabase& held) { result = change(held); });
  return result;
}

// The slot's contact as the store holds it; a slot the store has none for
// (it cannot be, after OpenStoreForCommand, but a store is a file anyone
// can write) gets the one its record gives.
StoredContact StoredOf(ContactStore& store, const AddressRecord& record) {
  if (std::optional<StoredContact> stored = store.Get(record.RecordNo)) return *stored;
  return {ContactFromRecord(record), EncodeRecord(record), false};
}

}  // namespace

bool NoRoomForNewRecord(const DatabaseFiles& files) {
  const Index& index = files.Index;
  return files.RecordCount() >= kMaxRecords &&
         std::none_of(index.begin(), index.end(), [](const IndexEntry& e) { return IsDeletedKey(e.Key); });
}

std::optional<ShownContact> ReadShownContact(DatabaseFiles& files, std::int16_t slot) {
  std::optional<ShownContact> shown;
  UnderLock(files, [&](HeldDatabase& held) {
    NamesFile& names = held.Files().Names;
    if (slot < 1 || slot > names.RecordCount()) return ChangeResult::DeletedByOther;
    const AddressRecord record = names.Read(slot);
    if (IsDeleted(record)) return ChangeResult::DeletedByOther;
    CommandStore opened = OpenStoreForCommand(names);
    files.ContactsBroughtUp += opened.Reprojected;
    shown = ShownContact{record, StoredOf(opened.Store, record)};
    return ChangeResult::Done;
  });
  return shown;
}

ChangeResult EditContactShared(DatabaseFiles& files, const ShownContact& shown, const Contact& edited) {
  const std::int16_t slot = shown.Record.RecordNo;
  return UnderLock(files, [&](HeldDatabase& held) {
    if (ChangeResult still = StillAsSeen(files, shown.Record); still != ChangeResult::Done) return still;
    CommandStore opened = OpenStoreForCommand(files.Names);
    files.ContactsBroughtUp += opened.Reprojected;
    if (StoredOf(opened.Store, shown.Record) != shown.Stored) return ChangeResult::ChangedByOther;
    const AddressRecord record = ProjectContact(edited, slot).Record;
    EntryOf(files, slot);  // every slot has one
    // Trimmed, as the screens' edit keys a record: an edit never refuses a
    // name already on file.
    const IndexChange change{IndexChange::Kind::Rekey, slot, KeyField(TrimmedKey(record.LastName, record.FirstName))};
    held.Changing(change);
    WriteContactChange(opened.Store, files.Names, slot, record, edited);
    ApplyMadeChange(files.Index, change);
    held.Publish();  // even when names.ndx is not saved, the change is made
    return ChangeResult::Done;
  });
}

namespace {

// person's projection stored as a new record, with person beside it.
ChangeResult StoreNewContact(HeldDatabase& held, CommandStore& opened, const Contact& person) {
  DatabaseFiles& files = held.Files();
  const AddressRecord record = ProjectContact(person, 0).Record;
  const std::string key = SqueezedKey(record.LastName, record.FirstName);
  held.Changing(AddChange(files.Index, key));
  StoreNewRecord(files, record, key, [&](NamesFile& names, int slot, const AddressRecord& stored) {
    WriteContactChange(opened.Store, names, slot, stored, person);
  });
  held.Publish();  // even when names.ndx is not saved, the record is stored
  return ChangeResult::Done;
}

CommandStore OpenedStore(DatabaseFiles& files) {
  CommandStore opened = OpenStoreForCommand(files.Names);
  files.ContactsBroughtUp += opened.Reprojected;
  return opened;
}

std::string LowerAscii(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// Whether a live contact holds one of person's e-mail addresses, case aside.
bool EmailKnown(ContactStore& store, const Contact& person) {
  std::vector<std::string> wanted;
  for (const TypedValue& email : person.Emails) wanted.push_back(LowerAscii(email.Value));
  bool known = false;
  store.ForEachLive([&](int, const RecordBytes&, std::string_view packed) {
    if (known) return;
    for (const TypedValue& email : UnpackContact(packed).Emails)
      known = known || std::find(wanted.begin(), wanted.end(), LowerAscii(email.Value)) != wanted.end();
  });
  return known;
}

}  // namespace

ChangeResult AddContactShared(DatabaseFiles& files, const Contact& person) {
  return UnderLock(files, [&](HeldDatabase& held) {
    const AddressRecord record = ProjectContact(person, 0).Record;
    const std::string key = SqueezedKey(record.LastName, record.FirstName);
    if (files.RecordCount() > 0 && FindKey(files.Index, key) != 0) return ChangeResult::Duplicate;
    if (NoRoomForNewRecord(files)) throw sys::Failure(kFullMessage, "AddContactShared");
    CommandStore opened = OpenedStore(files);
    return StoreNewContact(held, opened, person);
  });
}

ChangeResult AddMailContactShared(DatabaseFiles& files, const Contact& person) {
  return UnderLock(files, [&](HeldDatabase& held) {
    CommandStore opened = OpenedStore(files);
    if (EmailKnown(opened.Store, person)) return ChangeResult::Duplicate;
    if (NoRoomForNewRecord(files)) throw sys::Failure(kFullMessage, "AddMailContactShared");
    return StoreNewContact(held, opened, person);
  });
}

}  // namespace kelto::model
