#pragma once
// keltoadr merge's two changes of the database, each under the exclusive
// lock on fresh files with the store brought up to names.dat first:
//
// The merge: the kept slot's contact becomes the union of both
// (model/contact_merge.hpp) and its record stays as it is, but for a field
// that was blank, which the union's projection fills (its key then made as
// the screens' edit makes it); the other slot is deleted as the screens
// delete (its record's first byte marked, its entry given the deleted key,
// its contact kept and marked deleted). Each slot is one change over both
// files through the record journal (model/contact_change.hpp), so a crash
// leaves names.dat and the store agreeing. What the undo needs is written
// to merge.undo once both are made (keltoadr/batch/merge_undo_file.hpp);
// the one of an earlier merge is removed before anything is written.
//
// The undo: both slots' records and contacts, and names.ndx, put back byte
// for byte, refused when either slot's record or contact or its index key
// is no longer what the merge left.

#include <optional>
#include <string>

#include "model/address_record.hpp"
#include "model/contact.hpp"
#include "model/open_database.hpp"

namespace kelto::keltoadr::batch {

enum class MergeEnd {
  Done,
  Busy,     // the lock was not had in time; nothing written
  NotLive,  // a slot is not a live record; nothing written
};

struct MergePlan {
  MergeEnd End = MergeEnd::Busy;
  int NotLiveSlot = 0;  // for NotLive
  model::AddressRecord Kept, KeptAfter, Other;
  model::Contact Merged;
  std::string UndoProblem;  // why merge.undo could not be written, when it could not
};

// keep and other (different slots) merged; with dryRun only planned.
MergePlan MergeSlots(model::DatabaseFiles& files, int keep, int other, bool dryRun);

enum class UndoEnd {
  Done,
  Busy,
  NothingToUndo,  // no merge.undo
  ChangedSince,   // a slot changed since the merge; nothing written
};

UndoEnd UndoLastMerge(model::DatabaseFiles& files);

}  // namespace kelto::keltoadr::batch
