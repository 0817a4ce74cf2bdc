#include "keltoadr/batch/import_on_file.hpp"

#include <algorithm>

#include "keltoadr/batch/import_duplicate.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch {

KeysOnFile KeysInStore(model::ContactStore& store) {
  constexpr std::size_t kBlock = 512;  // contacts read at a time, never all held
  std::vector<int> slots;
  for (const auto& [slot, bytes] : store.Records()) slots.push_back(slot);
  KeysOnFile keys;
  for (std::size_t at = 0; at < slots.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, slots.size() - at);
    for (const auto& found : store.GetMany(std::span<const int>(slots.data() + at, n))) {
      if (found && !found->Deleted) keys.insert(DuplicateKey(found->Person));
    }
  }
  return keys;
}

KeysOnFile KeysInRecords(const model::NamesFile& names) {
  KeysOnFile keys;
  names.Scan([&](int, const model::RecordBytes& bytes) {
    const model::AddressRecord record = model::DecodeRecord(bytes);
    if (!model::IsDeleted(record)) keys.insert(DuplicateKey(model::ContactFromRecord(record)));
  });
  return keys;
}

}  // namespace kelto::keltoadr::batch
