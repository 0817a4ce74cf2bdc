#pragma once
// The whole contact of records read without writing anything, for the
// commands that only show or export: the store's contact when there is a
// store, brought up in memory to a record that changed behind its back (the
// record is believed, as the next command that writes would bring it up),
// and the contact the four fields give for a record without one.

#include <functional>
#include <optional>
#include <vector>

#include "model/address_record.hpp"
#include "model/contact.hpp"
#include "model/contact_store.hpp"

namespace kelto::keltoadr::batch {

// record's contact, given the one the store holds for its slot (if any).
model::Contact CurrentContact(const std::optional<model::StoredContact>& stored, const model::AddressRecord& record);

// The contacts of records, in their order, from the data directory's store
// when it exists; it is neither made nor changed. Throws sys::Failure when
// the store cannot be read.
std::vector<model::Contact> ContactsOfRecords(const std::vector<model::AddressRecord>& records);

// The same a record at a time, the store read a few hundred slots at a
// time, so that the contacts of a whole database are never held together.
using ContactEach = std::function<void(const model::AddressRecord& record, model::Contact&& contact)>;
void ForEachContactOfRecords(const std::vector<model::AddressRecord>& records, const ContactEach& each);

}  // namespace kelto::keltoadr::batch
