#pragma once
// Edit a record and Delete a record: the record the search chose, changed
// in place on the record form or marked deleted. Both write names.dat at
// once and keep the index sorted; neither asks for confirmation of a change
// nor checks for a duplicate name.
//
// The record is written before its index entry changes, so a write that
// fails (a full disk, an I/O error) propagates its Failure with the index
// entry as it was: the index then still tells the truth about names.dat.
//
// Both are made under the lock (EditShared, DeleteShared): when another
// user changed or deleted the record since it was chosen, or the lock
// stays busy, nothing is written and row 25 says why, with a beep, until a
// key is pressed.

#include "keltoadr/program_state.hpp"
#include "keltoadr/search.hpp"

namespace kelto::keltoadr {

// The four fields edited in overwrite mode from their stored texts. Done:
// the record rewritten at its own number, the chosen index entry given the
// trimmed key of the new names (its RecordNo kept), the index sorted, the
// cursor shown as an underline. Abandoned: Esc in the editor; nothing
// stored, nothing changed.
Outcome EditRecord(Database& db, const ChosenRecord& chosen);

// Shows the record and asks "Delete this record ?  Y/N ". On Y the first
// byte of LastName becomes DeletedMark on disk, the chosen index entry gets
// the deleted key form, and the index is sorted; on N nothing changes.
void DeleteRecord(Database& db, const ChosenRecord& chosen);

}  // namespace kelto::keltoadr
