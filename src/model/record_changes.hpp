#pragma once
// The three changes of the address file, each made under the exclusive lock
// on files brought up to date first (model/shared_database.hpp), so that
// what another keltoadr or an import did meanwhile is neither lost nor
// written over:
// - an add tests for a duplicate name and picks its slot on the fresh
//   index, so two adds never take one slot;
// - an edit or a delete goes ahead only while the record is still what the
//   user saw when choosing it.
// Each is logged (model/change_log.hpp) and published before the lock is
// let go.
//
// When the contact store exists (the screens never make it), the change
// updates the slot's contact in the same operation (model/contact_change.hpp):
// an edit replaces what the changed fields were projected from and keeps the
// rest, a delete marks the contact deleted, an add (into a reused slot or
// appended) gets the contact its fields make. The store is first brought up
// to a names.dat written behind its back; how many contacts that took is
// added to the files' ContactsBroughtUp for the program to tell. observe is
// called at each step of that operation (the tests end the process there).

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/address_record.hpp"
#include "model/contact_change.hpp"
#include "model/shared_database.hpp"

namespace kelto::model {

enum class ChangeResult {
  Done,
  Busy,            // the lock was not had in time; nothing changed
  Duplicate,       // an add of a name already on file; nothing changed
  ChangedByOther,  // the record no longer holds what the user saw
  DeletedByOther,  // the record was deleted meanwhile
};

// The add: record indexed under its squeezed key, stored in the first
// deleted slot in index order, else appended. Duplicate when that key is
// already on file.
ChangeResult AddShared(DatabaseFiles& files, const AddressRecord& record, const std::function<void()>& announce = {},
                       const ChangeObserver& observe = {});
// The edit of the record seen (as read when it was chosen; its RecordNo
// names its slot): edited written there, its entry given the trimmed key,
// the index sorted.
ChangeResult EditShared(DatabaseFiles& files, const AddressRecord& seen, const AddressRecord& edited,
                        const std::function<void()>& announce = {}, const ChangeObserver& observe = {});
// The delete of the record seen: the first byte of LastName becomes
// DeletedMark on disk, its entry gets the deleted key, the index is sorted.
ChangeResult DeleteShared(DatabaseFiles& files, const AddressRecord& seen, const std::function<void()>& announce = {},
                          const ChangeObserver& observe = {});

// For a holder of the exclusive lock on fresh files that has called
// Changing (an import adds many records under one lock): record written
// into the first deleted slot in index order, or appended, and indexed
// under key; returns its record number. The index changes only once the
// record is written, so after a failed write it still says the slot is
// free and no later add writes over a live record.
std::int16_t StoreNewRecord(DatabaseFiles& files, AddressRecord record, std::string_view key);
// The same with the record written by write (a command that writes the
// contact with it: model/contact_change.hpp).
using RecordWriter = std::function<void(NamesFile& names, int slot, const AddressRecord& record)>;
std::int16_t StoreNewRecord(DatabaseFiles& files, AddressRecord record, std::string_view key,
                            const RecordWriter& write);

// The index operation of an add of key to index as it is: what
// HeldDatabase::Changing logs before StoreNewRecord stores the record.
IndexChange AddChange(const Index& index, std::string_view key);
// The change logged applied to the index once its record is written
// (ApplyIndexChange): the process that makes a change and every process
// that replays it place the key alike. A change that does not fit the
// index it was made for throws Failure "Subscript out of range".
void ApplyMadeChange(Index& index, const IndexChange& change);

// Whether the record the user saw (its RecordNo names its slot) is still
// there as seen: Done, ChangedByOther or DeletedByOther.
ChangeResult StillAsSeen(const DatabaseFiles& files, const AddressRecord& seen);
// The index entry of record recordNo: every slot has exactly one.
IndexEntry& EntryOf(DatabaseFiles& files, std::int16_t recordNo);

}  // namespace kelto::model
