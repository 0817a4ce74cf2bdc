#include "addrbook/index.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "console/failure.hpp"

namespace kelto::addr {

std::string PadKey(std::string_view key) { return FitField(key, kKeyWidth); }

std::string_view KeyText(const IndexEntry& entry) {
  std::string_view key = entry.Key;
  std::size_t end = key.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : key.substr(0, end + 1);
}

IndexEntry MakeEntry(std::string_view key, std::int16_t recordNo) {
  return IndexEntry{PadKey(key), recordNo, 0};
}

std::string_view TrimSpaces(std::string_view s) {
  std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string SqueezeName(std::string_view s) {
  std::string out;
  for (char c : UpperCase(TrimSpaces(s)))
    if (c != ' ') out += c;
  return out;
}

namespace {

std::string JoinKey(std::string_view last, std::string_view first) {
  std::string key;
  key.reserve(last.size() + KeySeparator.size() + first.size());
  key.append(last).append(KeySeparator).append(first);
  return key;
}

// A key as the sort compares it: its kKeyWidth bytes (keys always have
// that width) and two zero bytes as four big-endian words, so that comparing
// the words in turn orders keys exactly as comparing their bytes does; and
// the position of its entry before the sort. Passes exchange these small
// values instead of reaching every key through its string.
struct SortKey {
  std::array<std::uint64_t, 4> Words;
  std::uint32_t From;
};

SortKey MakeSortKey(const std::string& key, std::uint32_t from) {
  std::array<unsigned char, 32> bytes{};
  std::size_t n = std::min(key.size(), kKeyWidth);
  std::memcpy(bytes.data(), key.data(), n);
  std::memset(bytes.data() + n, ' ', kKeyWidth - n);
  SortKey sortKey{{}, from};
  for (std::size_t w = 0; w < 4; ++w)
    for (std::size_t b = 0; b < 8; ++b) sortKey.Words[w] = sortKey.Words[w] << 8 | bytes[w * 8 + b];
  return sortKey;
}

bool Greater(const SortKey& a, const SortKey& b) { return a.Words > b.Words; }

// One compare-and-exchange pass over the first `limit` pairs (i, i + gap).
// Returns one past the last i that exchanged, 0 when none did.
std::size_t SortPass(std::vector<SortKey>& keys, std::size_t gap, std::size_t limit) {
  std::size_t lastExchange = 0;
  for (std::size_t i = 0; i < limit; ++i) {
    if (Greater(keys[i], keys[i + gap])) {
      std::swap(keys[i], keys[i + gap]);
      lastExchange = i + 1;
    }
  }
  return lastExchange;
}

}  // namespace

std::string SqueezedKey(std::string_view lastName, std::string_view firstName) {
  return JoinKey(SqueezeName(lastName), SqueezeName(firstName));
}

std::string TrimmedKey(std::string_view lastName, std::string_view firstName) {
  return JoinKey(UpperCase(TrimSpaces(lastName)), UpperCase(TrimSpaces(firstName)));
}

std::string DeletedKey(std::string_view lastName, std::string_view firstName) {
  std::string_view rest = lastName.empty() ? lastName : lastName.substr(1);
  return DeletedMark + JoinKey(TrimSpaces(rest), TrimSpaces(firstName));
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

void SortIndex(Index& index) {
  const std::size_t n = index.size();
  std::vector<SortKey> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) keys.push_back(MakeSortKey(index[i].Key, static_cast<std::uint32_t>(i)));
  for (std::size_t gap : SortGaps(n)) {
    // A pass carries each chain's largest key up to its last exchange, so no
    // later pass of this gap can exchange beyond that point: limiting the
    // next pass to it skips only comparisons that would find their pair in
    // order. The exchanges, and so the order of equal keys, are those of
    // full passes.
    std::size_t limit = n - gap;
    while ((limit = SortPass(keys, gap, limit)) != 0) {
    }
  }
  // Exchanging the sort keys stood for exchanging whole entries.
  Index sorted;
  sorted.reserve(n);
  for (const SortKey& key : keys) sorted.push_back(std::move(index[key.From]));
  index = std::move(sorted);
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
    if (index.size() >= static_cast<std::size_t>(kMaxRecords)) throw Failure("Bad record number", "InsertKey");
    index.push_back(MakeEntry(key, static_cast<std::int16_t>(index.size() + 1)));
  }
  SortIndex(index);
}

std::int16_t FindDeletedSlot(Index& index, std::string_view newKey) {
  for (IndexEntry& entry : index) {
    if (IsDeletedKey(entry.Key)) {
      entry.Key = PadKey(newKey);
      return entry.RecordNo;
    }
  }
  return 0;
}

}  // namespace kelto::addr
