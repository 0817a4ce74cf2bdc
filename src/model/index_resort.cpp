#include "model/index_resort.hpp"

#include <set>
#include <utility>
#include <vector>

namespace kelto::model {

namespace {

// Whether the entries outside the changed positions are in ascending order:
// then every pair out of order has a changed position in it.
bool RestInOrder(const Index& index, const std::vector<char>& changed) {
  const IndexEntry* before = nullptr;
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (changed[i]) continue;
    if (before && before->Key > index[i].Key) return false;
    before = &index[i];
  }
  return true;
}

// The replay of SortIndex's passes. A pair (i, i + gap) can exchange only
// when one of its two places was changed or moved: the others still hold
// entries in the order they had. So each gap starts with the pairs of
// those places, and an exchange at i makes candidates of the pairs it
// disturbs: (i + gap, i + 2 gap) later in this pass, (i - gap, i) in the
// next one, since a full pass has met it already. The passes of one gap
// are a bubble sort of each chain of places gap apart, which exchanges
// only unequal neighbours and so ends in the one stable order of the
// chain: what decides equal keys is which chain an entry is in at each
// gap, and that the replay follows exchange by exchange.
class Replay {
 public:
  Replay(Index& index, std::vector<char> moved) : index_(index), moved_(std::move(moved)) {
    for (std::size_t i = 0; i < moved_.size(); ++i)
      if (moved_[i]) places_.push_back(i);
  }

  void Run() {
    for (std::size_t gap : SortGaps(index_.size()))
      if (gap > 0) RunGap(gap);
  }

 private:
  void RunGap(std::size_t gap) {
    const std::size_t n = index_.size();
    std::set<std::size_t> now, next;
    for (std::size_t place : places_) {
      if (place >= gap) now.insert(place - gap);
      if (place + gap < n) now.insert(place);
    }
    // Passes of this gap until one makes no exchange.
    while (Pass(gap, now, next)) {
      now = std::move(next);
      next.clear();
    }
  }

  // One pass over the candidate pairs in ascending order; whether it made
  // an exchange.
  bool Pass(std::size_t gap, std::set<std::size_t>& now, std::set<std::size_t>& next) {
    const std::size_t n = index_.size();
    bool exchanged = false;
    while (!now.empty()) {
      const std::size_t i = *now.begin();
      now.erase(now.begin());
      if (!(index_[i].Key > index_[i + gap].Key)) continue;
      std::swap(index_[i], index_[i + gap]);
      exchanged = true;
      Moved(i);
      Moved(i + gap);
      if (i >= gap) next.insert(i - gap);
      if (i + 2 * gap < n) now.insert(i + gap);
    }
    return exchanged;
  }

  void Moved(std::size_t place) {
    if (moved_[place]) return;
    moved_[place] = 1;
    places_.push_back(place);
  }

  Index& index_;
  std::vector<char> moved_;
  std::vector<std::size_t> places_;
};

}  // namespace

void SortChanged(Index& index, std::span<const std::size_t> changed) {
  std::vector<char> marked(index.size(), 0);
  for (std::size_t at : changed) {
    if (at >= index.size()) return SortIndex(index);
    marked[at] = 1;
  }
  if (!RestInOrder(index, marked)) return SortIndex(index);
  Replay(index, std::move(marked)).Run();
}

void RekeyEntry(Index& index, std::size_t at, std::string_view key) {
  index.at(at).Key = key;
  const std::size_t changed[] = {at};
  SortChanged(index, changed);
}

}  // namespace kelto::model
