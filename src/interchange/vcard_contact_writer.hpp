#pragma once
// Whole contacts as vCard 3.0 or 4.0: UID, N, FN, NICKNAME, ORG, TITLE,
// every ADR (the street lines in the street, one per line), TEL, EMAIL and
// URL with their kinds as TYPE (4.0 writes "pref" as PREF=1), BDAY, NOTE,
// then the properties kept verbatim, in the order they came. FN, which
// both versions require, is the name's parts or the organisation when the
// contact has no formatted name. CR LF, folded at 75 octets, UTF-8.

#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::interchange {

enum class VcardVersion { V3, V4 };

void AppendVcardContact(std::string& out, const model::Contact& contact, VcardVersion version);

std::string WriteVcardContacts(const std::vector<model::Contact>& contacts, VcardVersion version);

}  // namespace kelto::interchange
