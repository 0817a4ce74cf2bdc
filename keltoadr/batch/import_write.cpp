#include "keltoadr/batch/import_write.hpp"

#include "keltoadr/batch/contact_pack.hpp"
#include "model/index_stamp.hpp"
#include "model/contact_projection.hpp"

namespace kelto::keltoadr::batch {

void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, model::NewRecords records,
                 std::vector<std::string> contacts, const ImportObserver& observe) {
  auto step = [&](ImportStep done) {
    if (observe) observe(done);
  };
  const int first = db.RecordCount() + 1;
  step(ImportStep::Begun);
  model::AppendRecords(db, std::move(records), [&] {
    step(ImportStep::RecordsAppended);
    model::StoreTransaction transaction(store);
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      const int slot = first + static_cast<int>(i);
      const model::Contact contact = UnpackContact(contacts[i]);
      // The bytes names.dat now holds for the slot, as the projection made them.
      const model::AddressRecord record = model::ProjectContact(contact, static_cast<std::int16_t>(slot)).Record;
      transaction.Put(slot, contact, model::NamesFile::Encoded(slot, record));
      std::string().swap(contacts[i]);
    }
    transaction.SaveNamesStamp(model::FileStampOf(db.Names.Stat()));
    step(ImportStep::ContactsPut);
    transaction.Commit();
    step(ImportStep::StoreCommitted);
  });
  step(ImportStep::Done);
}

}  // namespace kelto::keltoadr::batch
