#include "keltoadr/batch/read_lock.hpp"

#include "model/command_store.hpp"
#include "model/data_directory.hpp"
#include "model/import_undo.hpp"
#include "model/open_database.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

// What the next changing command would do first: names.dat's journal
// replayed, then the store's merges put back and the store brought up to
// names.dat.
void SettleUnderExclusiveLock() {
  const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
  model::DatabaseFiles db;
  model::OpenOrRebuild(db);
  model::OpenExistingStore(db.Names);
}

}  // namespace

model::FileLock LockForReading() {
  // An import may be cut off again between the two locks; a few rounds
  // settle any that a person could cause.
  for (int round = 0;; ++round) {
    {
      model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
      if (round == 3 || !model::DataFileExists(model::kImportUndoFile)) return lock;
    }  // let go before the exclusive lock is asked for
    SettleUnderExclusiveLock();
  }
}

}  // namespace kelto::keltoadr::batch
