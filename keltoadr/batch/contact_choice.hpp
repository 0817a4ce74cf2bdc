#pragma once
// The record a command's NAME names, by the search's rule (model/name_match.hpp:
// the index key begins with it, case-folded, after the UTF-8 of the command
// line is turned into code page 437 as typed keys are). Several matches are
// listed with numbers and the user picks one on the terminal; without a
// terminal nothing is picked.

#include <cstdint>
#include <string>
#include <string_view>

#include "keltoadr/batch/contact_editor.hpp"
#include "model/open_database.hpp"

namespace kelto::keltoadr::batch {

enum class Choice { Chosen, NoMatch, NotChosen };

struct ChosenSlot {
  Choice choice = Choice::NoMatch;
  std::int16_t slot = 0;  // for Chosen
};

// The record's four fields in UTF-8 as a list shows it: "Smith, John, 123
// Main St, Springfield IL 62701".
std::string ShownRecord(const model::AddressRecord& record);

// Reads the index under the lock (the lock is let go before the user is
// asked). Throws kelto::sys::Failure, model::DatabaseBusy among them.
ChosenSlot ChooseByName(model::DatabaseFiles& files, std::string_view name, Conversation& talk);

}  // namespace kelto::keltoadr::batch
