#pragma once
// The contacts keltoadr query answers with: those with an e-mail address
// that the words find, under the shared lock, found in the store's search
// words when the store is names.dat's (batch/store_search.hpp), else
// looked for in the store's packed contacts in one statement without
// unpacking any the words do not find. names.dat is believed where the two
// disagree, as batch/record_contacts.hpp has it; a record without a
// contact has no e-mail address and is not looked at.

#include <functional>

#include "keltoadr/batch/contact_search.hpp"
#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

// Calls each, by slot, for every contact with an e-mail address that the
// words find: a contact that holds at least its names, nickname,
// organisation and e-mail addresses (a view, valid during the call). False
// when there is no contact store. Throws sys::Failure when the database or
// the store cannot be read.
bool ForEachEmailContact(const ContactWords& words, const std::function<void(const model::Contact&)>& each);

}  // namespace kelto::keltoadr::batch
