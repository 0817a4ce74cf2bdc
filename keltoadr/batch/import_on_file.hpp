#pragma once
// The duplicate keys (keltoadr/batch/import_duplicate.hpp) of the people a
// database holds, which an import does not add again: its store's live
// contacts, or, for a database without a store, the contacts its records
// make (model/record_contact.hpp), which is what the store made at this
// import will hold; and, for import --merge, those contacts themselves.

#include "keltoadr/batch/import_plan.hpp"
#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch {

KeysOnFile KeysInStore(model::ContactStore& store);

KeysOnFile KeysInRecords(const model::NamesFile& names);

// The live contacts on file, by slot, as import --merge compares the
// people read with them: the store's, or those the records make.
struct ContactsOnFile {
  std::vector<int> slots;
  std::vector<model::Contact> contacts;
};
ContactsOnFile ContactsInStore(model::ContactStore& store);
ContactsOnFile ContactsInRecords(const model::NamesFile& names);

}  // namespace kelto::keltoadr::batch
