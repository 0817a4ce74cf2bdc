#pragma once
// A set of numbers filed by 64-bit hashes of keys an import holds too many
// of to keep as strings: an open table of 12-byte entries, a third of a
// node set's size. The keys themselves stay with their owner, which tells
// the entries of one hash apart.

#include <cstdint>
#include <optional>
#include <vector>

namespace kelto::keltoadr::batch {

class HashTable {
 public:
  // The first number filed under hash for which same(number) holds.
  template <typename Same>
  std::optional<std::uint32_t> Find(std::uint64_t hash, const Same& same) const {
    for (std::size_t at = Start(hash);; at = Next(at)) {
      const Entry& e = entries_[at];
      if (e.hash == 0) return std::nullopt;
      if (e.hash == Stored(hash) && same(e.number)) return e.number;
    }
  }

  void Insert(std::uint64_t hash, std::uint32_t number);

  std::size_t size() const { return count_; }

 private:
  struct Entry {
    std::uint64_t hash = 0;  // 0: free
    std::uint32_t number = 0;
  };
  static std::uint64_t Stored(std::uint64_t hash) { return hash | 1; }
  std::size_t Start(std::uint64_t hash) const { return Stored(hash) & (entries_.size() - 1); }
  std::size_t Next(std::size_t at) const { return (at + 1) & (entries_.size() - 1); }

  std::vector<Entry> entries_ = std::vector<Entry>(1024);  // a power of two, at most half full
  std::size_t count_ = 0;
};

}  // namespace kelto::keltoadr::batch
