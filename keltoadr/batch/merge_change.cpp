/*
 * Merges two slots of the address file, or puts the last merge back, each inside one WithDatabase
 * call. MergeSlots takes both slots' states and the index text first, plans the result, and unless
 * it is a dry run writes both slots, publishes, and saves the states before and after as the undo.
 * UndoLastMerge loads that, checks that both slots still stand as they were left, and writes the
 * earlier states back. The order in which the undo file is removed and written is part of the
 * contract.
 */
#include "keltoadr/batch/merge_change.hpp"

#include <algorithm>

#include "keltoadr/batch/merge_undo_file.hpp"
#include "keltoadr/batch/merged_record.hpp"
#include "model/command_store.hpp"
#include "model/contact_change.hpp"
#include "model/contact_merge.hpp"
#include "model/file_io.hpp"
#include "model/home_country.hpp"
#include "model/index.hpp"
#include "model/index_file.hpp"
#include "model/record_changes.hpp"
#include "model/record_contact.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

bool IsLive(const model::DatabaseFiles& files, int slot) {
  // The range is tested first, so Read is never asked for a slot outside the file.
  return slot >= 1 && slot <= files.Names.RecordCount() && !model::IsDeleted(files.Names.Read(slot));
}

SlotState StateOf(model::DatabaseFiles& files, model::ContactStore& store, int slot) {
  const model::AddressRecord record = files.Names.Read(slot);
  SlotState state{slot, model::EncodeRecord(record), {}};
  if (std::optional<model::StoredContact> stored = store.Get(slot))
    state.Contact = *stored;
  else  // a store is a file anyone can write: a slot without a contact gets the one its record gives
    state.Contact = {model::ContactFromRecord(record), state.Record, false};
  return state;
}

// The index after the merge: the kept slot keyed as an edit keys it when
// its name changed, the other's as a delete keys it.
model::Index IndexAfter(model::Index index, const MergePlan& plan, const model::AddressRecord& deleted) {
  // The entries keep their count and are rekeyed in place, then sorted. A kept slot for which
  // MergedKey gives no key keeps its old one.
  for (model::IndexEntry& entry : index) {
    if (entry.RecordNo == plan.Kept.RecordNo)
      if (std::optional<model::KeyField> key = MergedKey(plan.Kept, plan.KeptAfter)) entry.Key = *key;
    if (entry.RecordNo == plan.Other.RecordNo)
      entry.Key = model::PadKey(model::DeletedKey(deleted.LastName, deleted.FirstName));
  }
  model::SortIndex(index);
  return index;
}

model::AddressRecord RecordOf(const SlotState& state) {
  model::AddressRecord record = model::DecodeRecord(state.Record);
  // The slot number is set from the state, which holds it beside the record's bytes.
  record.RecordNo = static_cast<std::int16_t>(state.Slot);
  return record;
}

// The key of slot's entry in names.ndx's lines, as the undo file keeps them.
std::optional<model::KeyField> KeyIn(std::string_view lines, int slot) {
  while (!lines.empty()) {
    // A last line without a line break ends at the end of the text; both min calls keep npos and
    // the step past the break within it.
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    if (std::optional<model::IndexEntry> entry = model::ParseIndexLine(lines.substr(0, end));
        entry && entry->RecordNo == slot)
      return entry->Key;
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
  return std::nullopt;
}

std::optional<model::KeyField> KeyIn(const model::Index& index, int slot) {
  for (const model::IndexEntry& entry : index)
    if (entry.RecordNo == slot) return entry.Key;
  return std::nullopt;
}

// The two slots stand as the merge left them: records, contacts and keys.
bool AsMergeLeft(model::DatabaseFiles& files, model::ContactStore& store, const MergeUndo& undo) {
  for (const SlotState& left : undo.After) {
    if (left.Slot < 1 || left.Slot > files.Names.RecordCount()) return false;
    if (StateOf(files, store, left.Slot) != left) return false;
    // Compares the two slots' keys and not the whole index, so changes to other records since the
    // merge do not stop the undo. Two missing keys count as equal.
    if (KeyIn(undo.IndexAfter, left.Slot) != KeyIn(files.Index, left.Slot)) return false;
  }
  return true;
}

// The index before the merge: whole when nothing else changed it since,
// else the two slots' keys put back and sorted.
model::Index IndexBefore(const model::DatabaseFiles& files, const MergeUndo& undo) {
  // An index text equal to the one saved after the merge means the old one can return whole, its
  // order of entries included. Otherwise entries of other records changed since must be kept.
  if (model::FormatIndexFile(files.Index) == undo.IndexAfter)
    return model::ParseIndexFile(undo.IndexBefore, files.Names.RecordCount()).Entries;
  model::Index index = files.Index;
  for (const SlotState& before : undo.Before)
    if (std::optional<model::KeyField> key = KeyIn(undo.IndexBefore, before.Slot))
      for (model::IndexEntry& entry : index)
        if (entry.RecordNo == before.Slot) entry.Key = *key;
  model::SortIndex(index);
  return index;
}

}  // namespace

MergePlan MergeSlots(model::DatabaseFiles& files, int keep, int other, bool dryRun) {
  // The plan starts as Busy, and the work below sets another end, so a lock that was not had is
  // reported as Busy.
  MergePlan plan;
  model::WithDatabase(files, [&](model::HeldDatabase& held) {
    for (int slot : {keep, other})
      if (!IsLive(files, slot)) {
        plan.End = MergeEnd::NotLive;
        plan.NotLiveSlot = slot;
        return;
      }
    model::CommandStore opened = model::OpenStoreForCommand(files.Names);
    files.ContactsBroughtUp += opened.Reprojected;
    model::ContactStore& store = opened.Store;
    // Before holds keep first and other second; the lines below rely on that order. It must be
    // taken before anything is written.
    MergeUndo undo{
        {StateOf(files, store, keep), StateOf(files, store, other)}, {}, model::FormatIndexFile(files.Index), {}};
    plan.Kept = RecordOf(undo.Before[0]);
    plan.Other = RecordOf(undo.Before[1]);
    plan.Merged =
        model::MergeContacts(undo.Before[0].Contact.Person, undo.Before[1].Contact.Person, model::HomeCountry());
    plan.KeptAfter = MergedRecord(plan.Kept, plan.Merged);
    plan.End = MergeEnd::Done;
    // A dry run leaves here, so the undo file of an earlier merge survives it.
    if (dryRun) return;
    model::AddressRecord deleted = plan.Other;
    deleted.LastName[0] = model::DeletedMark;
    model::Index index = IndexAfter(files.Index, plan, deleted);
    RemoveMergeUndo();
    held.Changing();
    model::WriteContactChange(store, files.Names, keep, plan.KeptAfter, plan.Merged);
    model::WriteDeletionChange(store, files.Names, other, deleted);
    files.Index = std::move(index);
    held.Publish();  // even when names.ndx is not saved, the merge is made
    // Read again from the files and not copied from the plan, so the undo later compares with what
    // was really stored.
    undo.After = {StateOf(files, store, keep), StateOf(files, store, other)};
    undo.IndexAfter = model::FormatIndexFile(files.Index);
    try {
      SaveMergeUndo(undo);
    } catch (const sys::Failure& failure) {  // the merge is made: only its undo is lost
      // Caught here so that End stays Done and the caller can tell of a merge that cannot be
      // undone.
      plan.UndoProblem = model::FailureText(failure);
    }
  });
  return plan;
}

UndoEnd UndoLastMerge(model::DatabaseFiles& files) {
  UndoEnd end = UndoEnd::Busy;
  model::WithDatabase(files, [&](model::HeldDatabase& held) {
    const std::optional<MergeUndo> undo = LoadMergeUndo();
    if (!undo) {
      end = UndoEnd::NothingToUndo;
      return;
    }
    model::CommandStore opened = model::OpenStoreForCommand(files.Names);
    files.ContactsBroughtUp += opened.Reprojected;
    if (!AsMergeLeft(files, opened.Store, *undo)) {
      end = UndoEnd::ChangedSince;
      return;
    }
    // Worked out before the records are written, while the index still stands as the merge or
    // later changes left it.
    model::Index index = IndexBefore(files, *undo);
    held.Changing();
    for (const SlotState& before : undo->Before)
      model::WriteContactChange(opened.Store, files.Names, before.Slot, RecordOf(before), before.Contact.Person);
    files.Index = std::move(index);
    held.Publish();
    // Removed after the old state is published, so a failure before this point leaves the file;
    // once it is gone, a second undo finds nothing to do.
    RemoveMergeUndo();
    end = UndoEnd::Done;
  });
  return end;
}

}  // namespace kelto::keltoadr::batch
