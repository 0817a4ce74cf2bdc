#include "keltoadr/batch/import_write.hpp"

#include "system/freed_memory.hpp"
#include "model/index_stamp.hpp"
#include "model/record_append.hpp"

namespace kelto::keltoadr::batch {

void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, ImportPlan&& plan,
                 std::vector<SourceFile>&& files, const ImportObserver& observe) {
  auto step = [&](ImportStep done) {
    if (observe) observe(done);
  };
  step(ImportStep::Begun);
  sys::ReturnFreedPages();  // the plan's keys
  model::StoreTransaction transaction(store);
  int slot = db.RecordCount();
  TakeAddedContacts(plan, files, [&](const model::AddressRecord& record, std::string_view packed) {
    ++slot;
    transaction.AddPacked(slot, packed, model::NamesFile::Encoded(slot, record));
  });
  step(ImportStep::ContactsPut);
  sys::ReturnFreedPages();  // the contacts', before the records and the append's index are made
  model::NewRecords records = TakeAdded(std::move(plan), std::move(files));
  model::AppendRecords(db, std::move(records), [&] {
    step(ImportStep::RecordsAppended);
    transaction.SaveNamesStamp(model::FileStampOf(db.Names.Stat()));
    transaction.Commit();
    step(ImportStep::StoreCommitted);
  });
  step(ImportStep::Done);
}

}  // namespace kelto::keltoadr::batch
