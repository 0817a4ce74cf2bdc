#pragma once
// A UID for a contact that has none, given before its card first leaves the
// database (to a server or a vdir), so that it is the same card every time.

#include <string>
#include <string_view>

namespace kelto::keltoadr::batch {

// 16 random bytes in the 8-4-4-4-12 form; who names the command in the
// failure thrown when there are no random bytes.
std::string NewUid(std::string_view who);

}  // namespace kelto::keltoadr::batch
