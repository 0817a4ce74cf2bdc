#pragma once
// A contact packed into one string while an import holds it: a struct of a
// dozen strings and five vectors takes several times the bytes of the card
// it came from, and an import holds every person of its files until it
// writes them.

#include <string>
#include <string_view>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

std::string PackContact(const model::Contact& contact);

// packed as PackContact made it.
model::Contact UnpackContact(std::string_view packed);

}  // namespace kelto::keltoadr::batch
