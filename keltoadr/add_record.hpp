#pragma once
// "Add a record": the record form filled in, confirmed, refused when the
// name is on file, stored in a deleted record's slot or at the end, indexed.

#include "keltoadr/program_state.hpp"

namespace kelto::keltoadr {

// Abandoned when the user pressed Esc in the editor: nothing is stored.
// A failing write leaves names.dat, the index and RecordCount as they were.
// The duplicate test and the slot are settled under the lock on the index
// as the files hold it then (AddShared); when the lock stays busy the
// notice says so on row 25 and nothing is stored.
// A full file (kMaxRecords records, none deleted) is said at once, on row 25,
// before the form.
Outcome AddRecord(Database& db);

}  // namespace kelto::keltoadr
