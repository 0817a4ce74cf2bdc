#include "keltoadr/batch/record_contacts.hpp"

#include "model/contact_reprojection.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch {

model::Contact CurrentContact(const std::optional<model::StoredContact>& stored, const model::AddressRecord& record) {
  if (!stored) return model::ContactFromRecord(record);
  if (stored->Record == model::EncodeRecord(record)) return stored->Person;
  return model::ReprojectChangedFields(stored->Person, model::DecodeRecord(stored->Record), record);
}

std::vector<model::Contact> ContactsOfRecords(const std::vector<model::AddressRecord>& records) {
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  std::vector<std::optional<model::StoredContact>> stored(records.size());
  if (store) {
    std::vector<int> slots;
    slots.reserve(records.size());
    for (const model::AddressRecord& record : records) slots.push_back(record.RecordNo);
    stored = store->GetMany(slots);
  }
  std::vector<model::Contact> contacts;
  contacts.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) contacts.push_back(CurrentContact(stored[i], records[i]));
  return contacts;
}

}  // namespace kelto::keltoadr::batch
