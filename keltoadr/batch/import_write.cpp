#include "keltoadr/batch/import_write.hpp"

#include "keltoadr/batch/merged_record.hpp"
#include "model/import_undo.hpp"
#include "model/index_stamp.hpp"
#include "model/record_contact.hpp"
#include "model/record_append.hpp"
#include "system/failure.hpp"
#include "system/freed_memory.hpp"

namespace kelto::keltoadr::batch {
namespace {

// What the merges into contacts on file write: each merged contact in the
// transaction, and beside it what puts the slot back and what changes in
// names.dat.
struct MergeWrites {
  model::ImportUndo undo;
  std::vector<model::RecordRewrite> rewrites;  // the records a merge changes
};

MergeWrites PutMerges(model::DatabaseFiles& db, model::ContactStore& store, model::StoreTransaction& transaction,
                      const std::vector<SlotMerge>& merges) {
  MergeWrites writes;
  for (const SlotMerge& merge : merges) {
    const model::AddressRecord before = db.Names.Read(merge.slot);
    const model::AddressRecord after = MergedRecord(before, merge.merged);
    const model::RecordBytes bytes = model::NamesFile::Encoded(merge.slot, after);
    writes.undo.Slots.push_back(model::SlotToPutBack(store, db.Names, merge.slot, bytes));
    transaction.Put(merge.slot, merge.merged, bytes);
    if (bytes != db.Names.Bytes(merge.slot)) writes.rewrites.push_back({merge.slot, after, MergedKey(before, after)});
  }
  return writes;
}

}  // namespace

void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, ImportPlan&& plan,
                 std::vector<SourceFile>&& files, const ImportObserver& observe) {
  auto step = [&](ImportStep done) {
    if (observe) observe(done);
  };
  step(ImportStep::Begun);
  sys::ReturnFreedPages();  // the plan's keys
  std::optional<model::StoreTransaction> transaction(std::in_place, store);
  int slot = db.RecordCount();
  TakeAddedContacts(plan, files, [&](const model::AddressRecord& record, std::string_view packed) {
    ++slot;
    transaction->AddPacked(slot, packed, model::NamesFile::Encoded(slot, record));
  });
  MergeWrites merges = PutMerges(db, store, *transaction, plan.onFile);
  merges.undo.RecordsAfter = slot;
  step(ImportStep::ContactsPut);
  const bool merging = !plan.onFile.empty();
  try {
    if (merging) model::SaveImportUndo(merges.undo);
    step(ImportStep::UndoSaved);
    sys::ReturnFreedPages();  // the contacts', before the records and the append's index are made
    model::NewRecords records = TakeAdded(std::move(plan), std::move(files));
    auto commit = [&] {
      step(ImportStep::RecordsAppended);
      transaction->SaveNamesStamp(model::FileStampOf(db.Names.Stat()));
      transaction->Commit();
      step(ImportStep::StoreCommitted);
    };
    // Merges that change no record are the store's commit alone.
    if (records.Empty() && merges.rewrites.empty())
      commit();
    else
      model::AppendRecords(db, std::move(records), commit, merges.rewrites);
  } catch (const sys::Failure&) {
    // names.dat is as it was; so is the store once its transaction is
    // rolled back, or, when it was committed, its merges are put back (by
    // the next use of the store, if not here).
    transaction.reset();
    if (merging) model::SettleAfterFailedWrite(store);  // with the journal left, the next open undoes it first
    throw;
  }
  step(ImportStep::RecordsWritten);
  if (merging) {
    try {
      model::RemoveImportUndo();
    } catch (const sys::Failure&) {
      // The import is made: the next use of the store finds it so and
      // removes the file then.
    }
  }
  step(ImportStep::Done);
}

}  // namespace kelto::keltoadr::batch
