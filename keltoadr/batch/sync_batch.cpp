#include "keltoadr/batch/sync_batch.hpp"

#include "model/contact_projection.hpp"
#include "model/import_undo.hpp"
#include "model/index.hpp"
#include "model/record_append.hpp"
#include "model/record_contact.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

// What the batch writes besides the store's transaction: the records
// written over (a card's own slot, a deleted slot reused), what puts those
// slots' contacts back, and the records appended.
struct RecordWrites {
  model::ImportUndo undo;
  std::vector<model::RecordRewrite> rewrites;
  model::NewRecords added;
};

model::KeyField KeyOf(const model::AddressRecord& record) {
  return model::KeyField(model::PadKey(model::TrimmedKey(record.LastName, record.FirstName)));
}

class BatchWriter {
 public:
  BatchWriter(model::DatabaseFiles& files, model::ContactStore& store, model::StoreTransaction& transaction)
      : files_(files), store_(store), transaction_(transaction), appended_(files.RecordCount()) {
    for (const model::IndexEntry& entry : files.Index)
      if (model::IsDeletedKey(entry.Key)) free_.push_back(entry.RecordNo);
  }

  std::optional<int> Put(const SyncedWrite& write) {
    if (write.Slot) return Over(*write.Slot, write.Person, false);
    if (!free_.empty()) {
      const int slot = free_.front();
      free_.erase(free_.begin());
      return Over(slot, write.Person, true);
    }
    if (appended_ >= model::kMaxRecords) return std::nullopt;
    model::AddressRecord record = model::ProjectContact(write.Person, static_cast<std::int16_t>(++appended_)).Record;
    transaction_.Put(appended_, write.Person, model::NamesFile::Encoded(appended_, record));
    writes_.added.Add(record, model::TrimmedKey(record.LastName, record.FirstName));
    return appended_;
  }

  RecordWrites Done() {
    writes_.undo.RecordsAfter = appended_;
    return std::move(writes_);
  }

 private:
  // person in slot, whose record is written over when its bytes change;
  // a reused slot's entry always gets the new key.
  int Over(int slot, const model::Contact& person, bool reused) {
    const model::AddressRecord before = files_.Names.Read(slot);
    const model::AddressRecord after = model::ProjectContact(person, static_cast<std::int16_t>(slot)).Record;
    const model::RecordBytes bytes = model::NamesFile::Encoded(slot, after);
    writes_.undo.Slots.push_back(model::SlotToPutBack(store_, files_.Names, slot, bytes));
    transaction_.Put(slot, person, bytes);
    if (bytes == files_.Names.Bytes(slot)) return slot;
    const bool renamed = reused || before.LastName != after.LastName || before.FirstName != after.FirstName;
    writes_.rewrites.push_back({slot, after, renamed ? std::optional<model::KeyField>(KeyOf(after)) : std::nullopt});
    return slot;
  }

  model::DatabaseFiles& files_;
  model::ContactStore& store_;
  model::StoreTransaction& transaction_;
  int appended_;
  std::vector<int> free_;  // the deleted slots, in index order
  RecordWrites writes_;
};

// The contacts' change made: committed just before names.ndx is replaced,
// or alone when no record changes.
void WriteRecords(model::DatabaseFiles& files, model::ContactStore& store,
                  std::optional<model::StoreTransaction>& transaction, RecordWrites&& writes,
                  const BatchObserver& observe) {
  const bool undoable = !writes.rewrites.empty();
  const auto commit = [&] {
    transaction->SaveNamesStamp(model::FileStampOf(files.Names.Stat()));
    transaction->Commit();
    if (observe) observe(BatchStep::StoreCommitted);
  };
  try {
    if (undoable) model::SaveImportUndo(writes.undo);
    if (writes.added.Empty() && writes.rewrites.empty())
      commit();
    else
      model::AppendRecords(files, std::move(writes.added), commit, writes.rewrites);
  } catch (const sys::Failure&) {
    transaction.reset();
    if (undoable) model::SettleAfterFailedWrite(store);
    throw;
  }
}

}  // namespace

std::vector<std::optional<int>> WriteSyncedBatch(model::DatabaseFiles& files, model::ContactStore& store,
                                                 const std::vector<SyncedWrite>& writes, const BatchObserver& observe) {
  std::vector<std::optional<int>> slots;
  std::optional<model::StoreTransaction> transaction(std::in_place, store);
  BatchWriter writer(files, store, *transaction);
  for (const SyncedWrite& write : writes) slots.push_back(writer.Put(write));
  // The stamp's row written before any record too, so that the pages the
  // transaction changes are in the store's journal before names.dat is.
  transaction->SaveNamesStamp(model::FileStampOf(files.Names.Stat()));
  if (observe) observe(BatchStep::ContactsPut);
  RecordWrites records = writer.Done();
  const bool undoable = !records.rewrites.empty();
  WriteRecords(files, store, transaction, std::move(records), observe);
  if (observe) observe(BatchStep::RecordsWritten);
  if (undoable) {
    try {
      model::RemoveImportUndo();
    } catch (const sys::Failure&) {
      // The batch is made: the next use of the store finds it so and
      // removes the file then.
    }
  }
  model::StoreTransaction state(store);
  for (std::size_t i = 0; i < writes.size(); ++i)
    if (slots[i]) model::PutSyncedCard(store, writes[i].Card);
  state.Commit();
  if (observe) observe(BatchStep::StateSaved);
  return slots;
}

}  // namespace kelto::keltoadr::batch
