#pragma once
// Two contacts of one person made one: the contact kept, with every value
// of the other it lacks, so nothing either held is lost.
//
// The kept contact's name, UID, nickname, organisation, title and birthday
// stay; where it has none, the other's is taken. A value of the other that
// differs from one kept is kept as a property line of its own
// (X-KELTO-MERGED-N, -FN, -UID, -NICKNAME, -ORG, -TITLE, -BDAY), which a
// vCard export writes as it is. The other's note follows the kept one after
// a blank line. Addresses, phones, e-mail addresses, web pages and kept
// property lines the kept contact lacks are added after its own; one it has
// already (the same by the duplicate rules' folds) gets the other's kinds.

#include <string_view>

#include "model/contact.hpp"

namespace kelto::model {

Contact MergeContacts(const Contact& keep, const Contact& other, std::string_view homeCountry);

}  // namespace kelto::model
