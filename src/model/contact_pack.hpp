#pragma once
// A contact packed into one string: a struct of a dozen strings and five
// vectors takes several times the bytes of the card it came from, and an
// import holds every person of its files until it writes them. The contact
// store keeps the same bytes as a contact's row, so an import hands them
// over without unpacking them.

#include <string>
#include <string_view>

#include "model/contact.hpp"

namespace kelto::model {

std::string PackContact(const Contact& contact);

// packed as PackContact made it; one cut off throws std::invalid_argument.
Contact UnpackContact(std::string_view packed);

// The contact's UID alone (packed first), without unpacking the rest.
std::string_view PackedUid(std::string_view packed);

}  // namespace kelto::model
