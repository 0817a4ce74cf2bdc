/*
 * Gathers what an import compares people with, either duplicate keys or whole contacts with their
 * slots, from a store or from bare records. The two visitors share one callback shape and pass
 * over deleted entries, so each collector is written once and works over both sources.
 */
#include "keltoadr/batch/import_on_file.hpp"

#include <algorithm>
#include <functional>

#include "keltoadr/batch/import_duplicate.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch {

namespace {

using ContactVisit = std::function<void(int slot, const model::Contact&)>;
using ContactSource = std::function<void(const ContactVisit&)>;

// Each live contact of the store with its slot, a block at a time.
void VisitStore(model::ContactStore& store, const ContactVisit& visit) {
  constexpr std::size_t kBlock = 512;  // contacts read at a time, never all held
  // The slots are listed first so that they can be cut into blocks: 1200 of them are read as 512,
  // 512 and 176.
  std::vector<int> slots;
  for (const auto& [slot, bytes] : store.Records()) slots.push_back(slot);
  for (std::size_t at = 0; at < slots.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, slots.size() - at);
    const std::span<const int> block(slots.data() + at, n);
    const auto found = store.GetMany(block);
    for (std::size_t i = 0; i < n; ++i)
      if (found[i] && !found[i]->Deleted) visit(block[i], found[i]->Person);
  }
}

void VisitRecords(const model::NamesFile& names, const ContactVisit& visit) {
  names.Scan([&](int slot, const model::RecordBytes& bytes) {
    const model::AddressRecord record = model::DecodeRecord(bytes);
    // The contact is a temporary, gone when visit returns; a visitor that keeps it must copy it.
    if (!model::IsDeleted(record)) visit(slot, model::ContactFromRecord(record));
  });
}

KeysOnFile Keys(const ContactSource& each) {
  KeysOnFile keys;
  each([&](int, const model::Contact& contact) { keys.insert(DuplicateKey(contact)); });
  return keys;
}

// Both vectors grow together, so slots[i] is the slot of contacts[i], in the order visited; the
// merge plan's binary search relies on that order ascending.
ContactsOnFile Contacts(const ContactSource& each) {
  ContactsOnFile found;
  each([&](int slot, const model::Contact& contact) {
    found.slots.push_back(slot);
    found.contacts.push_back(contact);
  });
  return found;
}

}  // namespace

KeysOnFile KeysInStore(model::ContactStore& store) {
  return Keys([&](const ContactVisit& visit) { VisitStore(store, visit); });
}

KeysOnFile KeysInRecords(const model::NamesFile& names) {
  return Keys([&](const ContactVisit& visit) { VisitRecords(names, visit); });
}

ContactsOnFile ContactsInStore(model::ContactStore& store) {
  return Contacts([&](const ContactVisit& visit) { VisitStore(store, visit); });
}

ContactsOnFile ContactsInRecords(const model::NamesFile& names) {
  return Contacts([&](const ContactVisit& visit) { VisitRecords(names, visit); });
}

}  // namespace kelto::keltoadr::batch
