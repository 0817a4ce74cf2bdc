/*
 * Files a number in the first free entry from its hash's start, doubling the table beforehand if
 * it would pass half full.
 */
#include "keltoadr/batch/hash_table.hpp"

namespace kelto::keltoadr::batch {

void HashTable::Insert(std::uint64_t hash, std::uint32_t number) {
  // With 1024 entries the 513th insert doubles the table to 2048. The free entries this leaves are
  // what ends the probing loops.
  if (2 * (count_ + 1) > entries_.size()) {
    std::vector<Entry> old(2 * entries_.size());
    old.swap(entries_);
    count_ = 0;
    for (const Entry& e : old) {
      // A stored hash has its lowest bit set already, so passing it through Stored again changes
      // nothing.
      if (e.hash != 0) Insert(e.hash, e.number);
    }
  }
  std::size_t at = Start(hash);
  while (entries_[at].hash != 0) at = Next(at);
  entries_[at] = {Stored(hash), number};
  ++count_;
}

}  // namespace kelto::keltoadr::batch
