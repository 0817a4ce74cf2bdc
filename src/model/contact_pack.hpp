#pragma once
// A contact packed into one string: a struct of a dozen strings and five
// vectors takes several times the bytes of the card it came from, and an
// import holds every person of its files until it writes them. The contact
// store keeps the same bytes as a contact's row, so an import hands them
// over without unpacking them.

#include <array>
#include <string>
#include <vector>
#include <string_view>

#include "model/contact.hpp"

namespace kelto::model {

std::string PackContact(const Contact& contact);

// packed as PackContact made it; one cut off throws std::invalid_argument.
Contact UnpackContact(std::string_view packed);

// The contact's UID, names, nickname, organisation, title and addresses,
// the rest left empty: what an import's duplicate keys need, without the
// cost of unpacking the rest. One cut off before them throws
// std::invalid_argument.
Contact UnpackNameAndAddresses(std::string_view packed);

// The contact's UID alone (packed first), without unpacking the rest.
std::string_view PackedUid(std::string_view packed);

// What a search by name or e-mail address looks at, as views: the name's
// parts (prefix, given, additional, family, suffix, formatted), the
// nickname and the organisation, and the e-mail addresses.
struct ContactSearchParts {
  std::array<std::string_view, 8> Texts;
  std::vector<std::string_view> Emails;
};

// packed's search parts, views into packed, read without unpacking the
// rest (Emails keeps its room from one call to the next); one cut off
// throws std::invalid_argument.
void ReadSearchParts(std::string_view packed, ContactSearchParts& parts);

}  // namespace kelto::model
