#pragma once
// One change of a slot over names.dat and the contact store, in the order
// that lets a crash between the two writes be recovered
// (model/contact_store.hpp says why): with the lock of names.dat held by
// the caller, the store's transaction is begun, the contact written in it,
// the record written to names.dat through the record journal
// (model/record_write.hpp), names.dat's new stamp written in the
// transaction, and the transaction committed. A failure before the record
// is written leaves both files as they were; one after it puts the slot's
// old record back the same way, so both are as they were again (an
// appended record stays: the next use of the store gives it the contact
// its fields make, which is what the change would have written). A crash
// after the record is written leaves names.dat changed and the store as it
// was, which the next BringStoreUpToDate (model/store_agreement.hpp)
// repairs.

#include <functional>

#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

// The points of a change, in order; an observer is called after each (the
// tests end the process there).
enum class ChangeStep { Begun, ContactWritten, RecordWritten, StampWritten, Committed };
using ChangeObserver = std::function<void(ChangeStep)>;

// The slot's record and its contact written (a new slot at
// names.RecordCount() + 1 appends; a reused one gets the new contact).
void WriteContactChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                        const Contact& person, const ChangeObserver& observe = {});

// The same with more written in the change's transaction before its record
// (the sync's state of the contact), committed with it or not at all.
using AlongsideWrite = std::function<void()>;
void WriteContactChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                        const Contact& person, const AlongsideWrite& alongside, const ChangeObserver& observe = {});

// The slot's record written as deleted and its contact marked so, kept
// until the slot is reused.
void WriteDeletionChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& deleted,
                         const ChangeObserver& observe = {});
void WriteDeletionChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& deleted,
                         const AlongsideWrite& alongside);

}  // namespace kelto::model
