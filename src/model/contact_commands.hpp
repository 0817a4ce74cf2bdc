#pragma once
// The whole contact changed from the command line (keltoadr edit and add):
// the contact was read, and the user edited it, with no lock held; the
// change itself is made under the exclusive lock on fresh files, with the
// store brought up to names.dat first, and goes ahead only while the
// record and its contact are still what the user was shown. The record is
// the contact's projection, written with the contact in one change
// (model/contact_change.hpp); names.ndx is published before the lock goes.

#include <optional>

#include "model/contact_store.hpp"
#include "model/record_changes.hpp"

namespace kelto::model {

// What the user was shown of a slot: its record and its contact.
struct ShownContact {
  AddressRecord Record;  // its RecordNo names the slot
  StoredContact Stored;
};

// The shown contact of a live slot, read under the lock (the store is made
// from the records when there is none). Nothing when the slot is not live.
std::optional<ShownContact> ReadShownContact(DatabaseFiles& files, std::int16_t slot);

// The slot's contact replaced by edited and its record by edited's
// projection, the entry given the record's trimmed key as the screens'
// edit gives it. ChangedByOther or DeletedByOther, with nothing written,
// when another user changed the record or its contact meanwhile.
ChangeResult EditContactShared(DatabaseFiles& files, const ShownContact& shown, const Contact& edited);

// person stored as a new record: its projection in the first deleted slot
// in index order, else appended, as the screens' add stores one. Duplicate
// when its name is already on file. A full file throws a Failure of
// kFullMessage.
inline constexpr const char* kFullMessage = "The address file is full (32767 names)";
// No deleted slot to reuse and no record number free.
bool NoRoomForNewRecord(const DatabaseFiles& files);
ChangeResult AddContactShared(DatabaseFiles& files, const Contact& person);

// The same for a person a mail message names (keltoadr add-email), whose
// e-mail address tells who it is: Duplicate when a live contact already
// holds one of person's e-mail addresses (case aside), and stored even when
// the name is on file, as another person of that name.
ChangeResult AddMailContactShared(DatabaseFiles& files, const Contact& person);

}  // namespace kelto::model
