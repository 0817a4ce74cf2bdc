#pragma once
// One vCard as a file of a vdir or a server's card holds it: read as one
// contact, and compared with a contact as it was last agreed on.

#include <optional>
#include <string>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

// The one contact of text; nothing when it cannot be read or holds more or
// fewer than one.
std::optional<model::Contact> ParseCard(const std::string& text);

// Whether person, its lost values aside, is still what card says.
bool Unchanged(const model::Contact& person, const std::string& card);

}  // namespace kelto::keltoadr::batch
