#pragma once
// The in-memory index: one entry per slot of names.dat, deleted slots
// included, kept in ascending order of Key (whole 30-byte fields compared
// byte by byte). Position p of the index is element p - 1 of the vector, and
// Index.size() is always the record count. Pure model code: no screen, no
// files.

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/address_record.hpp"

namespace kelto::model {

inline constexpr std::size_t kKeyWidth = 30;
inline constexpr std::string_view KeySeparator = ", ";

// A key field: always kKeyWidth bytes, space-padded, held inline so that a
// full index of 32767 entries is one block of about 1 MB. Assigning a text
// pads it with spaces or cuts it to the width; it reads as a string_view
// of all kKeyWidth bytes. Fields compare byte by byte.
class KeyField {
 public:
  KeyField() { bytes_.fill(' '); }
  KeyField(std::string_view key) { *this = key; }  // NOLINT: a key is its text
  KeyField& operator=(std::string_view key) {
    bytes_.fill(' ');
    key.copy(bytes_.data(), std::min(key.size(), kKeyWidth));
    return *this;
  }
  operator std::string_view() const { return {bytes_.data(), kKeyWidth}; }  // NOLINT
  std::string_view View() const { return *this; }
  char operator[](std::size_t i) const { return bytes_[i]; }
  const char* data() const { return bytes_.data(); }
  static constexpr std::size_t size() { return kKeyWidth; }
  bool operator==(const KeyField&) const = default;
  // Byte by byte, as the fields' texts compare; done a word at a time, in
  // words read most significant byte first, since the load compares every
  // entry of names.ndx with the one before it.
  std::strong_ordering operator<=>(const KeyField& other) const {
    static_assert(kKeyWidth > 16 && kKeyWidth <= 32);
    for (std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{16}, kKeyWidth - 8}) {
      const std::uint64_t mine = OrderWord(at), theirs = other.OrderWord(at);
      if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
  }

 private:
  std::uint64_t OrderWord(std::size_t at) const {
    std::uint64_t word;
    std::memcpy(&word, bytes_.data() + at, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
  }

  std::array<char, kKeyWidth> bytes_;
};

struct IndexEntry {
  KeyField Key;
  std::int16_t RecordNo = 0;
  std::int16_t IndexPos = 0;  // used only by the search list, which shares the type

  bool operator==(const IndexEntry&) const = default;
};

using Index = std::vector<IndexEntry>;

// key padded with spaces to kKeyWidth.
std::string PadKey(std::string_view key);
// An entry's key without its trailing spaces.
std::string_view KeyText(const IndexEntry& entry);
IndexEntry MakeEntry(std::string_view key, std::int16_t recordNo);

// ----- key forms -----
// Trimming removes only spaces; upper-casing changes only a-z (text/ascii.hpp).
// s trimmed, upper-cased, with every space removed.
std::string SqueezeName(std::string_view s);
// Built by the add: MCDONALD, ANNMARIE.
std::string SqueezedKey(std::string_view lastName, std::string_view firstName);
// Built by the edit and the rebuild: MC DONALD, ANN MARIE.
std::string TrimmedKey(std::string_view lastName, std::string_view firstName);
// Built by the delete: DeletedMark, the trimmed last name without its first
// character, KeySeparator, the trimmed first name; case kept.
std::string DeletedKey(std::string_view lastName, std::string_view firstName);

enum class KeyForm { Squeezed, Trimmed, Deleted };
// Whether key (a whole field) is the key of that form for the two names;
// compared as it is built, without making it.
bool KeyIs(const KeyField& key, KeyForm form, std::string_view lastName, std::string_view firstName);

inline bool IsDeletedKey(std::string_view key) { return !key.empty() && key[0] == DeletedMark; }

// ----- operations -----
// The gaps SortIndex uses for n entries: one less than each power of two
// from the largest not above n down to 2 (..., 15, 7, 3, 1); for one entry
// the single gap 0; none for an empty index.
std::vector<std::size_t> SortGaps(std::size_t n);

// Shell sort over SortGaps: for each gap, compare-and-exchange passes over
// i, i + gap (whole entries exchanged, equal keys never) until a pass makes
// no exchange. The exchange pattern decides which of two equal keys FindKey
// meets, so this is deliberately not a library sort.
void SortIndex(Index& index);
// SortIndex's passes (with the whole index's gaps) over the pairs within
// positions [first, last) alone: SortIndex's exchanges when no pair that
// reaches outside them would exchange (model/index_resort.hpp).
void SortIndexWithin(Index& index, std::size_t first, std::size_t last);

// Binary search for an entry whose key without trailing spaces equals key;
// its RecordNo, or 0. A key ending in a space is never found.
std::int16_t FindKey(const Index& index, std::string_view key);

// After the add has written its record: for an appended record
// (slotReused 0) a new entry (key, new record count) at the end; for a
// reused slot FindDeletedSlot has already placed the key. Then the index
// as SortIndex leaves it, placing that one entry alone
// (model/index_resort.hpp).
// An index already at kMaxRecords entries throws Failure "Bad record number".
void InsertKey(Index& index, std::string_view key, std::int16_t slotReused);

// The first deleted entry in index order (so the one with the smallest key)
// gets newKey; returns its RecordNo, or 0 when there is no deleted entry.
// The index is left unsorted until InsertKey sorts it.
std::int16_t FindDeletedSlot(Index& index, std::string_view newKey);

}  // namespace kelto::model
