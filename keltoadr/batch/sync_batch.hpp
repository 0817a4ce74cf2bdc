#pragma once
// A batch of cards fetched from the server applied as one change over
// names.dat, names.ndx and the contact store, in the order an import writes
// (keltoadr/batch/import_write.hpp): the store's transaction holds every
// contact of the batch, import.undo what puts the changed slots back, the
// records are written over and appended under names.dat's journal, and the
// store is committed just before names.ndx is replaced. A failure anywhere
// leaves all three as they were, and a kill leaves them as they were or
// with the whole batch, never some of its cards.
//
// The cards' sync state is saved after that, in a transaction of its own:
// a state behind the contacts is safe, since the next sync fetches those
// cards again and their merge with the older base gives the contacts
// already stored; a state ahead of contacts put back would make the old
// contacts look like local changes and send them over the server's.

#include <optional>
#include <vector>

#include "model/contact_store.hpp"
#include "model/shared_database.hpp"
#include "model/sync_state.hpp"

namespace kelto::keltoadr::batch {

// One card to store: in its slot, or (nothing) as a new record, in a
// deleted slot else appended.
struct SyncedWrite {
  std::optional<int> Slot;
  model::Contact Person;
  model::SyncedCard Card;
};

// The points of the write, in order; an observer is called at each (the
// tests fail the write there).
enum class BatchStep { ContactsPut, StoreCommitted, RecordsWritten, StateSaved };
using BatchObserver = std::function<void(BatchStep)>;

// For a holder of the exclusive lock on fresh files that has called
// Changing: writes stored, each with its slot, nothing for a new record
// the file had no room for (nothing of it written). Throws sys::Failure
// with the files as they were, or as the next use of the store makes them.
std::vector<std::optional<int>> WriteSyncedBatch(model::DatabaseFiles& files, model::ContactStore& store,
                                                 const std::vector<SyncedWrite>& writes,
                                                 const BatchObserver& observe = {});

}  // namespace kelto::keltoadr::batch
