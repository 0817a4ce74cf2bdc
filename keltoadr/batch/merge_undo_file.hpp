#pragma once
// What keltoadr merge --undo needs to put the last merge back, kept in
// merge.undo in the data directory: both slots as they were before the
// merge and as it left them (the record's bytes, the contact's row), and
// names.ndx's lines before and after it. Written under the lock after the
// merge, removed by the undo and before the next merge, so that it only
// ever describes the last one. Each value is its length in decimal on a
// line of its own, then its bytes and a line feed.

#include <array>
#include <optional>
#include <string>

#include "model/address_record.hpp"
#include "model/contact_store.hpp"

namespace kelto::keltoadr::batch {

inline constexpr const char* kMergeUndoFile = "merge.undo";

// A slot as names.dat and the store hold it.
struct SlotState {
  int Slot = 0;
  model::RecordBytes Record{};
  model::StoredContact Contact;

  bool operator==(const SlotState&) const = default;
};

struct MergeUndo {
  std::array<SlotState, 2> Before;  // the kept slot, then the other
  std::array<SlotState, 2> After;
  std::string IndexBefore;  // names.ndx's lines (model::FormatIndexFile)
  std::string IndexAfter;
};

std::string FormatMergeUndo(const MergeUndo& undo);
// Nothing for text that is not a whole undo file.
std::optional<MergeUndo> ParseMergeUndo(std::string_view text);

// merge.undo written whole, read (nothing when there is none), removed.
// Failures throw kelto::sys::Failure.
void SaveMergeUndo(const MergeUndo& undo);
std::optional<MergeUndo> LoadMergeUndo();
void RemoveMergeUndo();

}  // namespace kelto::keltoadr::batch
