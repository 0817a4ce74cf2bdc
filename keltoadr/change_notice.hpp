#pragma once
// What the user is told when another keltoadr, or a batch command, stood in
// the way of a change.

#include "model/record_changes.hpp"

namespace kelto::keltoadr {

// Busy: "The address file is busy, try again"; ChangedByOther: "This name
// was changed by another user"; DeletedByOther: "This name was deleted by
// another user"; each on row 25 with a beep until a key (ShowStatusNotice).
// Nothing for Done and Duplicate (the add shows its own notice for that).
void ShowChangeNotice(model::ChangeResult result);

}  // namespace kelto::keltoadr
