#include "model/contact_change.hpp"

#include <optional>

#include "model/record_write.hpp"
#include "system/failure.hpp"

namespace kelto::model {

namespace {

using StoreSide = std::function<void(StoreTransaction&, const RecordBytes&)>;

// The order itself; storeSide writes the contact's part of the change.
void ChangeBoth(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                const StoreSide& storeSide, const ChangeObserver& observe) {
  const auto step = [&](ChangeStep done) {
    if (observe) observe(done);
  };
  const RecordBytes bytes = NamesFile::Encoded(slot, record);
  const std::optional<RecordBytes> old =
      slot <= names.RecordCount() ? std::optional<RecordBytes>(names.Bytes(slot)) : std::nullopt;
  StoreTransaction transaction(store);
  step(ChangeStep::Begun);
  storeSide(transaction, bytes);
  // The stamp's row written before the record too, so that every page the
  // transaction changes is in the store's journal before names.dat is
  // touched: a journal that cannot grow fails the change here, and not
  // after the record was written and had to be put back.
  transaction.SaveNamesStamp(FileStampOf(names.Stat()));
  step(ChangeStep::ContactWritten);
  WriteRecord(names, slot, record);
  try {
    step(ChangeStep::RecordWritten);
    transaction.SaveNamesStamp(FileStampOf(names.Stat()));
    step(ChangeStep::StampWritten);
    transaction.Commit();
  } catch (const sys::Failure&) {
    // An appended record is kept: its contact is the one its fields give,
    // which the next use of the store makes from it all the same.
    if (!old) return;
    WriteRecord(names, slot, DecodeRecord(*old));
    throw;
  }
  step(ChangeStep::Committed);
}

}  // namespace

void WriteContactChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                        const Contact& person, const ChangeObserver& observe) {
  ChangeBoth(
      store, names, slot, record,
      [&](StoreTransaction& transaction, const RecordBytes& bytes) { transaction.Put(slot, person, bytes); }, observe);
}

void WriteContactChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& record,
                        const Contact& person, const AlongsideWrite& alongside, const ChangeObserver& observe) {
  ChangeBoth(
      store, names, slot, record,
      [&](StoreTransaction& transaction, const RecordBytes& bytes) {
        transaction.Put(slot, person, bytes);
        alongside();
      },
      observe);
}

void WriteDeletionChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& deleted,
                         const AlongsideWrite& alongside) {
  ChangeBoth(store, names, slot, deleted,
             [&](StoreTransaction& transaction, const RecordBytes& bytes) {
               transaction.MarkDeleted(slot, bytes);
               alongside();
             },
             {});
}

void WriteDeletionChange(ContactStore& store, NamesFile& names, int slot, const AddressRecord& deleted,
                         const ChangeObserver& observe) {
  ChangeBoth(
      store, names, slot, deleted,
      [&](StoreTransaction& transaction, const RecordBytes& bytes) { transaction.MarkDeleted(slot, bytes); }, observe);
}

}  // namespace kelto::model
