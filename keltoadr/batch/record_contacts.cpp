/*
 * Pairs records with their contacts for commands that do not write. ForEachContactOfRecords reads
 * the store in batches and passes each record with its slot's contact through CurrentContact;
 * ContactsOfRecords collects the same results in a vector.
 */
#include "keltoadr/batch/record_contacts.hpp"

#include <algorithm>
#include <utility>

#include "model/contact_reprojection.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch {

model::Contact CurrentContact(const std::optional<model::StoredContact>& stored, const model::AddressRecord& record) {
  if (!stored) return model::ContactFromRecord(record);
  // Equal bytes mean the record has not changed since the contact was stored, so the contact is
  // current as it stands.
  if (stored->Record == model::EncodeRecord(record)) return stored->Person;
  // Otherwise the old record is decoded to tell which fields changed, and the contact is brought
  // up to those.
  return model::ReprojectChangedFields(stored->Person, model::DecodeRecord(stored->Record), record);
}

std::vector<model::Contact> ContactsOfRecords(const std::vector<model::AddressRecord>& records) {
  std::vector<model::Contact> contacts;
  contacts.reserve(records.size());
  ForEachContactOfRecords(records,
                          [&](const model::AddressRecord&, model::Contact&& c) { contacts.push_back(std::move(c)); });
  return contacts;
}

void ForEachContactOfRecords(const std::vector<model::AddressRecord>& records, const ContactEach& each) {
  constexpr std::size_t kBatch = 512;
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  // 1100 records are read as 0 to 511, 512 to 1023 and 1024 to 1099.
  for (std::size_t first = 0; first < records.size(); first += kBatch) {
    const std::size_t end = std::min(records.size(), first + kBatch);
    // Without a store these stay empty, and CurrentContact then builds each contact from its
    // record.
    std::vector<std::optional<model::StoredContact>> stored(end - first);
    if (store) {
      std::vector<int> slots;
      slots.reserve(end - first);
      for (std::size_t i = first; i < end; ++i) slots.push_back(records[i].RecordNo);
      stored = store->GetMany(slots);
    }
    for (std::size_t i = first; i < end; ++i) each(records[i], CurrentContact(stored[i - first], records[i]));
  }
}

}  // namespace kelto::keltoadr::batch
