#pragma once
// The name of a contact's file in a vdir: its UID and ".vcf" where the UID
// makes a plain file name, else one made from a hash of the UID, so that it
// is the same at every export and an import finds the contact by the card's
// UID, never by the name.

#include <string>
#include <string_view>

namespace kelto::keltoadr::batch {

std::string VdirFileName(std::string_view uid);

// Whether name is a card of a vdir: a ".vcf" file not hidden (an export's
// new file has a hidden name until it is renamed into place).
bool IsVdirCardName(std::string_view name);

}  // namespace kelto::keltoadr::batch
