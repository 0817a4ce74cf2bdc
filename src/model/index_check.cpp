#include "model/index_check.hpp"

#include <cstdint>
#include <vector>

#include "model/record_key.hpp"

namespace kelto::addr {

bool IndexFitsRecords(const Index& entries, const NamesFile& names) {
  if (entries.size() != static_cast<std::size_t>(names.RecordCount())) return false;
  // The entries come in key order, the records in file order: each record
  // finds its entry through its number.
  std::vector<std::int32_t> entryOf(entries.size() + 1, -1);
  for (std::size_t at = 0; at < entries.size(); ++at) {
    const auto no = static_cast<std::size_t>(entries[at].RecordNo);
    if (no < 1 || no > entries.size()) return false;
    entryOf[no] = static_cast<std::int32_t>(at);
  }
  bool fits = true;
  names.Scan([&](int n, const RecordBytes& record) {
    const std::int32_t at = entryOf[static_cast<std::size_t>(n)];
    fits = fits && at >= 0 && KeyFitsRecord(entries[static_cast<std::size_t>(at)].Key, record);
  });
  return fits;
}

}  // namespace kelto::addr
