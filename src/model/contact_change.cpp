#include "model/contact_change.hpp"

namespace kelto::model {

namespace {

using StoreSide = std::function<void(StoreTransaction&, const RecordBytes&)>;

// The order itself; storeSide writes the contact's part of the change.
void ChangeBoth(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                const StoreSide& storeSide, const ChangeObserver& observe) {
  const auto step = [&](ChangeStep done) {
    if (observe) observe(done);
  };
  AddressRecord stored = record;
  stored.RecordNo = static_cast<std::int16_t>(slot);  // as names.dat stores it
  const RecordBytes bytes = EncodeRecord(stored);
  StoreTransaction transaction(store);
  step(ChangeStep::Begun);
  storeSide(transaction, bytes);
  step(ChangeStep::ContactWritten);
  names.Write(slot, record);
  step(ChangeStep::RecordWritten);
  transaction.SaveNamesStamp(FileStampOf(names.Stat()));
  step(ChangeStep::StampWritten);
  transaction.Commit();
  step(ChangeStep::Committed);
}

}  // namespace

void WriteContactChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                        const Contact& person, const ChangeObserver& observe) {
  ChangeBoth(
      store, names, slot, record,
      [&](StoreTransaction& transaction, const RecordBytes& bytes) { transaction.Put(slot, person, bytes); }, observe);
}

void WriteDeletionChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& deleted,
                         const ChangeObserver& observe) {
  ChangeBoth(
      store, names, slot, deleted,
      [&](StoreTransaction& transaction, const RecordBytes& bytes) { transaction.MarkDeleted(slot, bytes); }, observe);
}

}  // namespace kelto::model
