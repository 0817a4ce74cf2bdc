#pragma once
// Find a record: the record the search chose, shown on the record form
// until a key is pressed.

#include "addrbook/program_state.hpp"

namespace kelto::addr {

// Shows db.CurrentRecord and waits for any key, an extended one included;
// the key is used up here, so the menu never sees it. Reads nothing and
// writes nothing: names.dat and the index stay as they are.
void DisplayRecord(Database& db);

}  // namespace kelto::addr
