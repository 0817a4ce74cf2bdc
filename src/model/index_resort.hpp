#pragma once
// SortIndex after a change of a few entries, without its passes over the
// whole index. A change touches one entry (an edit, a delete, a reused
// slot) or appends one (an add), so nearly every pair SortIndex compares
// is already in order and no exchange happens there. This replays only the
// comparisons that can exchange: those with a position that moved or
// changed since the last sort, in the order full passes make them. The
// exchanges, and so the order equal keys end in (which FindKey meets first,
// which deleted slot an add reuses), are exactly SortIndex's.

#include <cstddef>
#include <span>

#include "model/index.hpp"

namespace kelto::model {

// index as SortIndex leaves it, given that it was in SortIndex's order
// but for the entries at the positions changed (0-based, an appended entry
// at its own). When the other entries are not in order among themselves,
// which the replay's premise needs, or a position is past the end, it runs
// SortIndex itself.
void SortChanged(Index& index, std::span<const std::size_t> changed);

// The entry at position `at` given key, then SortChanged at that position.
void RekeyEntry(Index& index, std::size_t at, std::string_view key);

}  // namespace kelto::model
