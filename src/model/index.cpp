#include "model/index.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "model/index_resort.hpp"
#include "system/failure.hpp"
#include "text/ascii.hpp"

namespace kelto::model {

std::string PadKey(std::string_view key) { return FitField(key, kKeyWidth); }

std::string_view KeyText(const IndexEntry& entry) { return text::TrimEnd(entry.Key.View()); }

IndexEntry MakeEntry(std::string_view key, std::int16_t recordNo) { return IndexEntry{KeyField(key), recordNo, 0}; }

std::string SqueezeName(std::string_view s) {
  std::string out;
  for (char c : text::AsciiUpper(text::Trim(s)))
    if (c != ' ') out += c;
  return out;
}

namespace {

// Compares a key, byte by byte as it is built, with a whole key field: no
// key is made at all, since the load check does this for every record of a
// full file.
struct KeyMatch {
  const KeyField& key;
  std::size_t size = 0;
  bool same = true;
  void push_back(char c) {
    same = same && size < kKeyWidth && key[size] == c;
    ++size;
  }
  // The key built so far is the field without its padding.
  bool Whole() const {
    if (!same) return false;
    for (std::size_t i = size; i < kKeyWidth; ++i)
      if (key[i] != ' ') return false;
    return true;
  }
};

// Appends the key of the given form to out (a std::string or a KeyMatch).
template <typename Out>
void AppendKey(Out& out, KeyForm form, std::string_view lastName, std::string_view firstName) {
  auto name = [&](std::string_view part) {
    for (char c : text::Trim(part)) {
      if (form == KeyForm::Deleted)
        out.push_back(c);
      else if (form == KeyForm::Trimmed || c != ' ')
        out.push_back(text::AsciiUpperChar(c));
    }
  };
  if (form == KeyForm::Deleted) {
    out.push_back(DeletedMark);
    if (!lastName.empty()) lastName.remove_prefix(1);
  }
  name(lastName);
  for (char c : KeySeparator) out.push_back(c);
  name(firstName);
}

std::string KeyString(KeyForm form, std::string_view lastName, std::string_view firstName) {
  std::string key;
  key.reserve(lastName.size() + KeySeparator.size() + firstName.size() + 1);
  AppendKey(key, form, lastName, firstName);
  return key;
}

// The sort works on a small stand-in for each entry: the first eight
// bytes of its key as one big-endian word, which orders keys as their bytes
// do as far as it reaches, and the entry's position. Passes exchange these
// stand-ins; the entries themselves move once, at the end.
struct SortKey {
  std::uint64_t Prefix;
  std::uint32_t From;
};

std::uint64_t Prefix(const KeyField& key) {
  std::uint64_t word = 0;
  for (std::size_t b = 0; b < 8; ++b) word = word << 8 | static_cast<unsigned char>(key[b]);
  return word;
}

struct SortPass {
  std::span<const IndexEntry> entries;
  std::vector<SortKey>& keys;

  bool Greater(const SortKey& a, const SortKey& b) const {
    if (a.Prefix != b.Prefix) return a.Prefix > b.Prefix;
    return std::memcmp(entries[a.From].Key.data() + 8, entries[b.From].Key.data() + 8, kKeyWidth - 8) > 0;
  }

  // One compare-and-exchange pass over the first `limit` pairs (i, i +
  // gap). Returns one past the last i that exchanged, 0 when none did.
  std::size_t Run(std::size_t gap, std::size_t limit) const {
    std::size_t lastExchange = 0;
    for (std::size_t i = 0; i < limit; ++i) {
      if (Greater(keys[i], keys[i + gap])) {
        std::swap(keys[i], keys[i + gap]);
        lastExchange = i + 1;
      }
    }
    return lastExchange;
  }
};

// Puts index[keys[i].From] at position i for every i, in place, following
// each cycle of the permutation with one entry in hand.
void Arrange(std::span<IndexEntry> index, std::vector<SortKey>& keys) {
  for (std::size_t start = 0; start < keys.size(); ++start) {
    if (keys[start].From == start) continue;
    IndexEntry held = index[start];
    std::size_t at = start;
    while (keys[at].From != start) {
      std::size_t from = keys[at].From;
      index[at] = index[from];
      keys[at].From = static_cast<std::uint32_t>(at);
      at = from;
    }
    index[at] = held;
    keys[at].From = static_cast<std::uint32_t>(at);
  }
}

}  // namespace

std::string SqueezedKey(std::string_view lastName, std::string_view firstName) {
  return KeyString(KeyForm::Squeezed, lastName, firstName);
}

std::string TrimmedKey(std::string_view lastName, std::string_view firstName) {
  return KeyString(KeyForm::Trimmed, lastName, firstName);
}

std::string DeletedKey(std::string_view lastName, std::string_view firstName) {
  return KeyString(KeyForm::Deleted, lastName, firstName);
}

bool KeyIs(const KeyField& key, KeyForm form, std::string_view lastName, std::string_view firstName) {
  KeyMatch match{key};
  AppendKey(match, form, lastName, firstName);
  return match.Whole();
}

std::vector<std::size_t> SortGaps(std::size_t n) {
  std::vector<std::size_t> gaps;
  if (n == 0) return gaps;
  std::size_t gap = 1;
  while (gap <= n) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    gaps.push_back(gap);
  }
  return gaps;
}

void SortIndex(Index& index) { SortIndexWithin(index, 0, index.size()); }

void SortIndexWithin(Index& index, std::size_t first, std::size_t last) {
  const std::span<IndexEntry> part(index.data() + first, last - first);
  const std::size_t n = part.size();
  std::vector<SortKey> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) keys.push_back({Prefix(part[i].Key), static_cast<std::uint32_t>(i)});
  SortPass pass{part, keys};
  // The whole index's gaps: the chains of a pass are those of places a gap
  // apart in the whole index.
  for (std::size_t gap : SortGaps(index.size())) {
    if (gap >= n) continue;
    // A pass carries each chain's largest key up to its last exchange, so no
    // later pass of this gap can exchange beyond that point: limiting the
    // next pass to it skips only comparisons that would find their pair in
    // order. The exchanges, and so the order of equal keys, are those of
    // full passes.
    std::size_t limit = n - gap;
    while ((limit = pass.Run(gap, limit)) != 0) {
    }
  }
  Arrange(part, keys);
}

std::int16_t FindKey(const Index& index, std::string_view key) {
  std::ptrdiff_t lo = 0;
  std::ptrdiff_t hi = static_cast<std::ptrdiff_t>(index.size()) - 1;
  while (hi >= lo) {
    std::ptrdiff_t mid = (lo + hi) / 2;
    std::string_view k = KeyText(index[static_cast<std::size_t>(mid)]);
    if (key == k) return index[static_cast<std::size_t>(mid)].RecordNo;
    if (key > k)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 0;
}

void InsertKey(Index& index, std::string_view key, std::int16_t slotReused) {
  if (slotReused == 0) {
    if (index.size() >= static_cast<std::size_t>(kMaxRecords)) throw sys::Failure("Bad record number", "InsertKey");
    index.push_back(MakeEntry(key, static_cast<std::int16_t>(index.size() + 1)));
  }
  // Only the new entry is out of place: the appended one, or the reused
  // slot's, which FindDeletedSlot has given the key.
  auto placed = slotReused == 0 ? index.end() - 1 : std::find_if(index.begin(), index.end(), [&](const IndexEntry& e) {
    return e.RecordNo == slotReused;
  });
  if (placed == index.end()) return SortIndex(index);
  SortChanged(index, static_cast<std::size_t>(placed - index.begin()));
}

std::int16_t FindDeletedSlot(Index& index, std::string_view newKey) {
  for (IndexEntry& entry : index) {
    if (IsDeletedKey(entry.Key)) {
      entry.Key = newKey;
      return entry.RecordNo;
    }
  }
  return 0;
}

}  // namespace kelto::model
