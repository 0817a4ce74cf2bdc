#pragma once
// The sync's and the vdir's single changes of the address file, for a
// holder of the exclusive lock on fresh files that has called Changing,
// with the store opened for the command: a contact stored (in its own
// slot, or as a new record the way an add stores one) or deleted, each in
// one change over names.dat and the store together with what the sync or
// the vdir knows of it (model/sync_state.hpp, model/vdir_state.hpp), so
// that a crash leaves a contact and that state in agreement.

#include <optional>

#include "model/contact_change.hpp"

#include "model/contact_store.hpp"
#include "model/shared_database.hpp"
#include "model/sync_state.hpp"

namespace kelto::model {

// person written to slot (nothing: a new record, in a deleted slot else
// appended), with alongside written in the change's transaction (a vdir
// card's state, model/vdir_state.hpp). Returns its slot; nothing, with
// nothing written, when a new record finds the file full. (A batch fetched
// from the server is one change of its own: keltoadr/batch/sync_batch.hpp.)
std::optional<int> StoreContactWith(DatabaseFiles& files, ContactStore& store, std::optional<int> slot,
                                    const Contact& person, const AlongsideWrite& alongside);

// The live record of slot deleted and the sync state of uid forgotten.
void DeleteSyncedContact(DatabaseFiles& files, ContactStore& store, int slot, const std::string& uid);

// Only the sync state: card saved, or that of uid forgotten, in a
// transaction of its own.
void SaveSyncedCard(ContactStore& store, const SyncedCard& card);
void ForgetSyncedCardAlone(ContactStore& store, const std::string& uid);

}  // namespace kelto::model
