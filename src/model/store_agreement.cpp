/*
 * Compares the record bytes kept in the store with those in names.dat and rewrites the store where
 * they differ. NamesChanged is the quick check by file stamp; StaleSlots reads both sides in full
 * and merges them by slot. BringStoreUpToDate applies that difference, while MakeStoreFromNames
 * skips the comparison and refills an emptied store. Both save an open file's stamp in the same
 * transaction as the contacts.
 */
#include "model/store_agreement.hpp"

#include <cstring>

#include "model/record_contact.hpp"

namespace kelto::model {

namespace {

FileStamp StampOfNames(const NamesFile& names) { return FileStampOf(names.Stat()); }

// Two runs by slot merged into the slots where they differ.
std::vector<StaleSlot> Differences(const std::vector<std::pair<int, RecordBytes>>& stored,
                                   const std::vector<std::pair<int, RecordBytes>>& current) {
  // Both runs must ascend by slot. With 1, 2, 4 stored, 1, 2, 3 current and other bytes in 2, the
  // result is 2 with both sides, 3 with only Current and 4 with only Stored.
  std::vector<StaleSlot> stale;
  auto s = stored.begin();
  auto c = current.begin();
  while (s != stored.end() || c != current.end()) {
    if (c == current.end() || (s != stored.end() && s->first < c->first)) {
      stale.push_back({s->first, s->second, std::nullopt});
      ++s;
    } else if (s == stored.end() || c->first < s->first) {
      stale.push_back({c->first, std::nullopt, c->second});
      ++c;
    } else {
      if (s->second != c->second) stale.push_back({s->first, s->second, c->second});
      ++s;
      ++c;
    }
  }
  return stale;
}

std::vector<std::pair<int, RecordBytes>> RecordsOf(const NamesFile& names) {
  std::vector<std::pair<int, RecordBytes>> records;
  // A file that is not open counts as having no records, so BringStoreUpToDate then removes each
  // contact the store lists.
  if (!names.IsOpen()) return records;
  records.reserve(static_cast<std::size_t>(names.RecordCount()));
  names.Scan([&](int n, const RecordBytes& bytes) { records.emplace_back(n, bytes); });
  return records;
}

void BringSlotUp(StoreTransaction& transaction, ContactStore& store, const StaleSlot& slot,
                 const Reprojection& reproject) {
  if (!slot.Current) return transaction.Remove(slot.Slot);
  const AddressRecord now = DecodeRecord(*slot.Current);
  std::optional<StoredContact> old = slot.Stored ? store.Get(slot.Slot) : std::nullopt;
  // The current bytes go in with the contact, so the next comparison finds the slot equal.
  transaction.Put(slot.Slot, old ? reproject(slot.Slot, *old, now) : ContactFromRecord(now), *slot.Current);
}

}  // namespace

bool NamesChanged(ContactStore& store, const NamesFile& names) {
  const std::optional<FileStamp> seen = store.NamesStamp();
  return !seen || !names.IsOpen() || *seen != StampOfNames(names);
}

std::vector<StaleSlot> StaleSlots(ContactStore& store, const NamesFile& names) {
  return Differences(store.Records(), RecordsOf(names));
}

int BringStoreUpToDate(ContactStore& store, const NamesFile& names, const Reprojection& reproject) {
  // Opened before the comparison, so the slots are compared and changed within one transaction.
  StoreTransaction transaction(store);
  const std::vector<StaleSlot> stale = StaleSlots(store, names);
  for (const StaleSlot& slot : stale) BringSlotUp(transaction, store, slot, reproject);
  if (names.IsOpen()) transaction.SaveNamesStamp(StampOfNames(names));
  transaction.Commit();
  return static_cast<int>(stale.size());
}

ContactStore MakeStoreFromNames(const NamesFile& names) {
  std::optional<ContactStore> store = ContactStore::Open(StoreOpen::Create);
  {
    // The inner block ends the transaction before the store it works on is moved out.
    StoreTransaction transaction(*store);
    transaction.RemoveAll();
    if (names.IsOpen()) {
      names.Scan(
          [&](int n, const RecordBytes& bytes) { transaction.Put(n, ContactFromRecord(DecodeRecord(bytes)), bytes); });
      transaction.SaveNamesStamp(StampOfNames(names));
    }
    transaction.Commit();
  }
  return std::move(*store);
}

}  // namespace kelto::model
