#pragma once
// The contacts the words of keltoadr query and list find, looked up in the
// store's search words (model/contact_words.hpp) alone, without reading
// names.dat or the packed contacts: only while the store is exactly what
// names.dat holds, which its stamp of names.dat tells (every change of
// names.dat through keltoadr saves its new stamp in the store's
// transaction), with no write of names.dat cut off (its journal, which a
// reader sees as not made) and no import's merges to settle. Otherwise
// the commands look through every contact beside its record, as
// batch/record_contacts.hpp has it.

#include <functional>
#include <string_view>

#include "keltoadr/batch/contact_search.hpp"
#include "model/contact_store.hpp"

namespace kelto::keltoadr::batch {

// Whether the store answers for names.dat, and the words ask something
// of it (no words find everyone). Called under the lock of names.dat.
bool StoreAnswers(model::ContactStore& store, const ContactWords& words);

// The test of a contact's search words that the words make.
std::function<bool(std::string_view)> SearchWordsTest(const ContactWords& words);

}  // namespace kelto::keltoadr::batch
