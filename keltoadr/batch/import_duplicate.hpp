#pragma once
// When an import takes a person for one it has already: the same name and
// the same addresses once case, blanks and punctuation are left aside.
// Only that is a duplicate: two people of one name at different addresses
// are two, and names that agree only once cut to the record's width are
// different names.

#include <string>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

// Equal for two contacts exactly when one is the other's duplicate. The
// name is the given and family name, or the one name a contact without
// them has (its organisation, else its formatted name), as the record gets
// it; the town, region and postal code of an address are taken in any
// order, so that a record's "Dover DE 19901" is the file's Dover, DE, 19901.
std::string DuplicateKey(const model::Contact& contact);

// Whether the contact has a name of any kind: given, family, organisation
// or formatted.
bool HasName(const model::Contact& contact);

}  // namespace kelto::keltoadr::batch
