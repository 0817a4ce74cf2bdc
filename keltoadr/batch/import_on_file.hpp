#pragma once
// The duplicate keys (keltoadr/batch/import_duplicate.hpp) of the people a
// database holds, which an import does not add again: its store's live
// contacts, or, for a database without a store, the contacts its records
// make (model/record_contact.hpp), which is what the store made at this
// import will hold.

#include "keltoadr/batch/import_plan.hpp"
#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch {

KeysOnFile KeysInStore(model::ContactStore& store);

KeysOnFile KeysInRecords(const model::NamesFile& names);

}  // namespace kelto::keltoadr::batch
