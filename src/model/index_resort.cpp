#include "model/index_resort.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <queue>
#include <span>
#include <vector>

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

// The entries that may be out of order: every entry not marked is in
// ascending order with the other unmarked ones. A pair of SortIndex's pass
// with neither end marked is then in order and cannot exchange, so a pass
// need compare only the pairs that touch a marked entry.
class OutOfOrder {
 public:
  OutOfOrder(std::size_t size, std::size_t at) : marked_(size, 0) { Mark(at); }
  void Mark(std::size_t at) {
    if (!marked_[at]) list_.push_back(at);
    marked_[at] = 1;
  }
  std::size_t Size() const { return list_.size(); }
  const std::vector<std::size_t>& List() const { return list_; }

  // Unmarks each entry that sits in order between its unmarked neighbours,
  // so that the set stays as small as the disorder is.
  void Tidy(const Index& index) {
    std::sort(list_.begin(), list_.end());
    std::vector<std::size_t> kept;
    for (std::size_t at : list_) {
      std::size_t left = at, right = at + 1;
      while (left > 0 && marked_[left - 1]) --left;
      while (right < index.size() && marked_[right]) ++right;
      const bool fits = (left == 0 || !KeyBelow(index[at], index[left - 1])) &&
                        (right == index.size() || !KeyBelow(index[right], index[at]));
      if (fits)
        marked_[at] = 0;
      else
        kept.push_back(at);
    }
    list_ = std::move(kept);
  }

 private:
  std::vector<char> marked_;
  std::vector<std::size_t> list_;
};

// One of SortIndex's passes of gap over the pairs (i, i + gap) for i below
// limit, comparing only those that touch an entry out of order, in the
// pass's own order; one past the last i that exchanged, 0 when none did.
std::size_t SparsePass(Index& index, OutOfOrder& out, std::size_t gap, std::size_t limit) {
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> next;
  for (std::size_t at : out.List()) {
    if (at < limit) next.push(at);
    if (at >= gap && at - gap < limit) next.push(at - gap);
  }
  std::size_t lastExchange = 0, done = index.size();
  while (!next.empty()) {
    const std::size_t i = next.top();
    next.pop();
    if (i == done) continue;
    done = i;
    if (!KeyBelow(index[i + gap], index[i])) continue;
    std::swap(index[i], index[i + gap]);
    lastExchange = i + 1;
    out.Mark(i);
    out.Mark(i + gap);
    if (i + gap < limit) next.push(i + gap);  // its pair further on, later in this pass
  }
  return lastExchange;
}

// SortIndex on an index in order but for the entry at `at`: its passes
// with the pairs that cannot exchange left out. Should the disorder spread
// far (it does not for one entry moved), the passes of the gaps still to
// come run in full.
void SortAround(Index& index, std::size_t at) {
  const std::vector<std::size_t> gaps = SortGaps(index.size());
  OutOfOrder out(index.size(), at);
  const std::size_t spread = 64 + index.size() / 32;
  for (std::size_t g = 0; g < gaps.size(); ++g) {
    const std::size_t gap = gaps[g];
    if (gap == 0 || gap >= index.size()) continue;
    if (out.Size() > spread)
      return SortIndexWithin(index, 0, index.size(), std::span<const std::size_t>(gaps).subspan(g));
    for (std::size_t limit = index.size() - gap; (limit = SparsePass(index, out, gap, limit)) != 0;) out.Tidy(index);
    out.Tidy(index);
  }
}

}  // namespace

void SortChanged(Index& index, std::size_t at) {
  if (at >= index.size() || !RestInOrder(index, at)) return SortIndex(index);
  const auto entry = index.begin() + static_cast<std::ptrdiff_t>(at);
  if (entry + 1 != index.end() && KeyBelow(entry[1], *entry)) {
    // To the right: past every entry whose key is below the new one.
    const auto end = std::lower_bound(entry + 1, index.end(), *entry, KeyBelow);
    if (EqualNeighbours(entry + 1, end)) return SortAround(index, at);
    std::rotate(entry, entry + 1, end);
  } else if (entry != index.begin() && KeyBelow(*entry, entry[-1])) {
    // To the left: before every entry whose key is above the new one.
    const auto begin = std::upper_bound(index.begin(), entry, *entry, KeyBelow);
    if (EqualNeighbours(begin, entry)) return SortAround(index, at);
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
