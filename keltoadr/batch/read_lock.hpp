#pragma once
// The lock of the commands that only read (export, list, query, show,
// duplicates, labels):
// the shared one, as an export has always read, but with an import's
// merges settled first when a kill cut the import off after the store's
// commit (model/import_undo.hpp). Until the next change settled them,
// those commands would show the merged contacts beside the records the
// journal of names.dat puts back. Settling takes the exclusive lock for
// that moment, as a start of keltoadr takes it to replay a journal: the
// journal undone, each merged contact put back, import.undo removed.

#include "model/file_lock.hpp"

namespace kelto::keltoadr::batch {

// The shared lock, held with no import's merges left to settle; throws
// DatabaseBusy when a lock was not had in time, sys::Failure when the
// settling fails.
model::FileLock LockForReading();

}  // namespace kelto::keltoadr::batch
