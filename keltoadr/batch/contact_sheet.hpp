#pragma once
// A whole contact as text to read, one line per part: the name, the
// organisation and title, each address (its street lines, the locality
// line in its country's form, the country), each phone, e-mail address and
// web page with its kinds, the birthday, the note, the UID and the
// properties kept as they came.

#include <string>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

std::string ContactSheet(const model::Contact& contact);

}  // namespace kelto::keltoadr::batch
