#pragma once
// The live records and their whole contacts as the commands that look
// people up read them (keltoadr query and list): under the shared lock, as
// export reads, so they run while the screens and other commands work; the
// store read in one statement beside names.dat, which is believed where the
// two disagree (batch/record_contacts.hpp).

#include <optional>
#include <string>
#include <vector>

#include "keltoadr/batch/contact_search.hpp"
#include "model/address_record.hpp"
#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

struct LiveContacts {
  std::vector<model::AddressRecord> records;  // in index order
  std::vector<model::Contact> contacts;       // each record's
  bool stored = false;                        // there is a contact store
  bool rebuilt = false;                       // names.ndx was not trusted: the order a rebuild gives
};

// The live records whose key begins with keyPrefix as the Records Search
// takes it (UTF-8; every record when there is none) and whose contact the
// words find (batch/contact_search.hpp), looked up in the store's search
// words when it is names.dat's (batch/store_search.hpp). Throws
// sys::Failure when the database or the store cannot be read.
LiveContacts ReadLiveContacts(const std::optional<std::string>& keyPrefix, const ContactWords& words);

}  // namespace kelto::keltoadr::batch
