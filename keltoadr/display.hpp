#pragma once
// Find a record: the record the search chose, shown on the record form
// until a key is pressed.

#include "keltoadr/search.hpp"

namespace kelto::keltoadr {

// Shows the chosen record and waits for any key, an extended one included;
// the key is used up here, so the menu never sees it. Reads nothing and
// writes nothing: names.dat and the index stay as they are.
void DisplayRecord(const ChosenRecord& chosen);

}  // namespace kelto::keltoadr
