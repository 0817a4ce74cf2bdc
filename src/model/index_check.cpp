#include "model/index_check.hpp"

#include <cstdint>
#include <vector>

#include "model/record_key.hpp"
#include "system/failure.hpp"

namespace kelto::model {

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
  try {
    names.Scan([&](int n, const RecordBytes& record) {
      const std::int32_t at = entryOf[static_cast<std::size_t>(n)];
      fits = fits && at >= 0 && KeyFitsRecord(entries[static_cast<std::size_t>(at)].Key, record);
    });
  } catch (const sys::Failure&) {
    // A names.dat cut shorter since it was opened (another program should
    // not, but may) cannot agree with its index: it is rebuilt from what is
    // left instead of the program ending. Any other failure is the caller's.
    if (names.Stat().st_size < static_cast<off_t>(names.RecordCount()) * static_cast<off_t>(kRecordSize)) return false;
    throw;
  }
  return fits;
}

}  // namespace kelto::model
