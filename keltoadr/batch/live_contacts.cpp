#include "keltoadr/batch/live_contacts.hpp"

#include "keltoadr/batch/read_lock.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "keltoadr/batch/store_search.hpp"
#include "model/contact_pack.hpp"
#include "model/contact_store.hpp"
#include "model/file_io.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/record_contact.hpp"
#include "model/shared_database.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

// The records the key prefix chooses, in index order.
std::vector<model::AddressRecord> ChosenRecords(const model::DatabaseFiles& db,
                                                const std::optional<std::string>& keyPrefix) {
  if (!keyPrefix) return model::LiveRecords(db);
  // The index holds code page 437, which typed keys become by this rule too.
  const model::Index chosen = model::MatchingEntries(db.Index, text::Utf8ToCp437(*keyPrefix).text);
  std::vector<model::AddressRecord> records;
  records.reserve(chosen.size());
  for (const model::IndexEntry& entry : chosen) records.push_back(db.Names.Read(entry.RecordNo));
  return records;
}

// The store's live contacts by slot, still packed: only those a record
// chooses are unpacked.
struct PackedContacts {
  std::vector<std::string> packed;  // by slot; empty where there is none
  std::vector<model::RecordBytes> record;
};

std::optional<PackedContacts> ReadPacked(std::optional<model::ContactStore>& store, std::size_t slots) {
  if (!store) return std::nullopt;
  PackedContacts all{std::vector<std::string>(slots + 1), std::vector<model::RecordBytes>(slots + 1)};
  store->ForEachLive([&](int slot, const model::RecordBytes& record, std::string_view packed) {
    const auto at = static_cast<std::size_t>(slot);
    if (at > slots) return;  // a contact of a slot names.dat no longer has
    all.packed[at] = packed;
    all.record[at] = record;
  });
  return all;
}

std::optional<model::StoredContact> StoredOf(const std::optional<PackedContacts>& all, int slot) {
  if (!all || all->packed[static_cast<std::size_t>(slot)].empty()) return std::nullopt;
  const auto at = static_cast<std::size_t>(slot);
  return model::StoredContact{model::UnpackContact(all->packed[at]), all->record[at], false};
}

// slots as a set, by slot.
std::vector<bool> SlotSet(const std::vector<int>& slots) {
  std::vector<bool> set(model::kMaxRecords + 1);
  for (int slot : slots)
    if (slot >= 1 && slot <= model::kMaxRecords) set[static_cast<std::size_t>(slot)] = true;
  return set;
}

// The chosen records' contacts the words find, through the store's search
// words: only those are unpacked. A record without a contact is found by
// the contact its fields make.
void KeepFound(model::ContactStore& store, const std::vector<int>& finds,
               const std::vector<model::AddressRecord>& records, const ContactWords& words, LiveContacts& found) {
  const std::vector<bool> chosen = SlotSet(finds), contact = SlotSet(store.SlotsWithWords());
  std::vector<int> slots;
  for (const model::AddressRecord& record : records) {
    const auto at = static_cast<std::size_t>(record.RecordNo);
    if (chosen[at]) {
      found.records.push_back(record);
      slots.push_back(record.RecordNo);
    } else if (!contact[at] && words.Matches(model::ContactFromRecord(record))) {
      found.records.push_back(record);
      slots.push_back(0);  // no contact: the record's fields
    }
  }
  std::vector<std::optional<model::StoredContact>> stored = store.GetMany(slots);
  for (std::size_t i = 0; i < slots.size(); ++i) found.contacts.push_back(CurrentContact(stored[i], found.records[i]));
}

}  // namespace

LiveContacts ReadLiveContacts(const std::optional<std::string>& keyPrefix, const ContactWords& words) {
  const model::FileLock lock = LockForReading();
  model::DatabaseFiles db;
  LiveContacts found;
  found.rebuilt = model::OpenDatabaseReadOnly(db) == model::Opened::Rebuilt;
  const std::vector<model::AddressRecord> records = ChosenRecords(db, keyPrefix);
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  found.stored = store.has_value();
  if (store && StoreAnswers(*store, words)) {
    KeepFound(*store, store->SlotsWhoseWords(SearchWordsTest(words)), records, words, found);
    return found;
  }
  const std::optional<PackedContacts> packed = ReadPacked(store, static_cast<std::size_t>(db.RecordCount()));
  for (const model::AddressRecord& record : records) {
    model::Contact contact = CurrentContact(StoredOf(packed, record.RecordNo), record);
    if (!words.Matches(contact)) continue;
    found.records.push_back(record);
    found.contacts.push_back(std::move(contact));
  }
  return found;
}

}  // namespace kelto::keltoadr::batch
