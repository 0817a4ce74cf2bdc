#pragma once
// The contacts keltoadr query answers with: those with an e-mail address
// that the words find, looked for in the store's packed contacts in one
// statement, under the shared lock, without unpacking any the words do
// not find. names.dat is believed where the two disagree, as
// batch/record_contacts.hpp has it; a record without a contact has no
// e-mail address and is not looked at.

#include <vector>

#include "keltoadr/batch/contact_search.hpp"
#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

struct FoundEmails {
  std::vector<model::Contact> contacts;  // by slot
  bool stored = false;                   // there is a contact store
};

// Throws sys::Failure when the database or the store cannot be read.
FoundEmails FindEmailContacts(const ContactWords& words);

}  // namespace kelto::keltoadr::batch
