#pragma once
// The groups keltoadr duplicates found, as text for a reader and as JSON
// for a script. Each contact is named by its slot ("#12"), which keltoadr
// merge takes, and shown by its record's four fields.
//
// JSON: an array of groups, each {"reasons": [{"rule", "text", "value"}],
// "contacts": [{"slot", "name", "record"}]}; rule is one of
// model::RuleName's words, text says it in words, value is what agreed as
// the first contact wrote it; name is the contact's display name.

#include <string>
#include <vector>

#include "model/address_record.hpp"
#include "model/contact.hpp"
#include "model/duplicate_rules.hpp"

namespace kelto::keltoadr::batch {

// The live records and their contacts, in one order, which the groups'
// members count in.
struct Candidates {
  std::vector<model::AddressRecord> Records;
  std::vector<model::Contact> Contacts;
};

std::string DuplicatesText(const std::vector<model::DuplicateGroup>& groups, const Candidates& people);
std::string DuplicatesJson(const std::vector<model::DuplicateGroup>& groups, const Candidates& people);

}  // namespace kelto::keltoadr::batch
