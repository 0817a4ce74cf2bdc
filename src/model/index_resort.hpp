#pragma once
// SortIndex after a change of one entry, without its passes over the whole
// index. A change touches one entry of an index in order (an edit, a
// delete, a reused slot) or appends one (an add). Say the entry's new key
// is above its right neighbour's; the other case is the mirror image. The
// only pairs SortIndex can exchange are then those within the range from
// the entry to the last entry whose key is below the new one: an entry
// left of the range is no greater than any entry in it, one right of it no
// smaller, and an exchange needs a key strictly greater on the left. The
// sort leaves the range in ascending order, so when no two of the other
// entries in it have equal keys their order is the only one, and the entry
// ends at the range's end: a rotation. Where two of them are equal, the
// passes' history decides which comes first (and so what FindKey finds and
// which deleted slot an add reuses); there SortIndex's passes run, over the
// range alone, since no pair reaching outside it exchanges.

#include <cstddef>

#include "model/index.hpp"

namespace kelto::model {

// index as SortIndex leaves it, given that it was in ascending order but
// for the entry at position at (0-based; an appended entry at its own).
// When the other entries are not in order, which the placing needs, or at
// is past the end, it runs SortIndex.
void SortChanged(Index& index, std::size_t at);

// The entry at position `at` given key, then SortChanged at that position.
void RekeyEntry(Index& index, std::size_t at, std::string_view key);

}  // namespace kelto::model
