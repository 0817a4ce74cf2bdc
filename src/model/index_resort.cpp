#include "model/index_resort.hpp"

#include <algorithm>
#include <iterator>

namespace kelto::model {

namespace {

bool KeyBelow(const IndexEntry& a, const IndexEntry& b) { return a.Key < b.Key; }

// Whether the entries but the one at position at are in ascending order.
bool RestInOrder(const Index& index, std::size_t at) {
  const IndexEntry* before = nullptr;
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (i == at) continue;
    if (before && before->Key > index[i].Key) return false;
    before = &index[i];
  }
  return true;
}

// Whether two neighbours in [first, last) have equal keys.
bool EqualNeighbours(Index::const_iterator first, Index::const_iterator last) {
  return std::adjacent_find(first, last, [](const IndexEntry& a, const IndexEntry& b) { return a.Key == b.Key; }) !=
         last;
}

// SortIndex's passes over the range alone.
void SortWithin(Index& index, Index::iterator first, Index::iterator last) {
  SortIndexWithin(index, static_cast<std::size_t>(first - index.begin()),
                  static_cast<std::size_t>(last - index.begin()));
}

}  // namespace

void SortChanged(Index& index, std::size_t at) {
  if (at >= index.size() || !RestInOrder(index, at)) return SortIndex(index);
  const auto entry = index.begin() + static_cast<std::ptrdiff_t>(at);
  if (entry + 1 != index.end() && KeyBelow(entry[1], *entry)) {
    // To the right: past every entry whose key is below the new one.
    const auto end = std::lower_bound(entry + 1, index.end(), *entry, KeyBelow);
    if (EqualNeighbours(entry + 1, end)) return SortWithin(index, entry, end);
    std::rotate(entry, entry + 1, end);
  } else if (entry != index.begin() && KeyBelow(*entry, entry[-1])) {
    // To the left: before every entry whose key is above the new one.
    const auto begin = std::upper_bound(index.begin(), entry, *entry, KeyBelow);
    if (EqualNeighbours(begin, entry)) return SortWithin(index, begin, entry + 1);
    std::rotate(begin, entry, entry + 1);
  }
  // Otherwise the entry is in order where it is: no pair is out of order,
  // so the sort exchanges nothing.
}

void RekeyEntry(Index& index, std::size_t at, std::string_view key) {
  index.at(at).Key = key;
  SortChanged(index, at);
}

}  // namespace kelto::model
