#pragma once
// Whole files out for the batch commands, with the system's own words for
// what went wrong ("No space left on device"); address_input.hpp reads them.

#include <optional>
#include <string>
#include <string_view>

namespace kelto::keltoadr::batch {

// bytes written to path, a new file or one replaced whole (a link there is
// followed: kelto::sys::ReplacedFile); the problem, if any.
std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace kelto::keltoadr::batch
