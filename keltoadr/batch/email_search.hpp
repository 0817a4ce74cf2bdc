#pragma once
// The contacts keltoadr query answers with: those with an e-mail address
// that the words find, under the shared lock, found in the store's search
// words when the store is names.dat's (batch/store_search.hpp), else
// looked for in the store's packed contacts in one statement without
// unpacking any the words do not find. names.dat is believed where the two
// disagree, as batch/record_contacts.hpp has it; a record without a
// contact has no e-mail address and is not looked at.

#include <functional>
#include <string_view>

#include "keltoadr/batch/contact_search.hpp"

namespace kelto::keltoadr::batch {

// Calls each, by slot, for every contact with an e-mail address that the
// words find, with the lines keltoadr query prints of it
// (model/query_lines.hpp; a view, valid during the call). False when there
// is no contact store. Throws sys::Failure when the database or the store
// cannot be read.
bool ForEachEmailLines(const ContactWords& words, const std::function<void(std::string_view lines)>& each);

}  // namespace kelto::keltoadr::batch
