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

// What a contact holds, read from packed without unpacking it: its texts
// as views into packed, its lists by their lengths (an import's summary
// counts these for every person it keeps).
struct ContactOutline {
  std::string_view Prefix, Given, Additional, Family, Suffix, Formatted;
  std::string_view Nickname, Organization, Title, Birthday, Note;
  std::size_t Addresses = 0, Phones = 0, Emails = 0, Urls = 0, OtherProperties = 0;
  bool FirstAddressHasCountry = false;  // its country or its code
};

// packed's outline; one cut off throws std::invalid_argument.
ContactOutline OutlineOf(std::string_view packed);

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
