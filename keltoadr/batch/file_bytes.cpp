/*
 * Writes through a sys::ReplacedFile and commits last, turning a std::system_error from any step
 * into its message; other exceptions pass through.
 */
#include "keltoadr/batch/file_bytes.hpp"

#include <system_error>

#include "system/replaced_file.hpp"

namespace kelto::keltoadr::batch {

std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes) {
  try {
    sys::ReplacedFile file(path, sys::AtLink::Follow);
    file.Write(bytes);
    file.Commit();
  } catch (const std::system_error& e) {
    return e.code().message();
  }
  return std::nullopt;
}

}  // namespace kelto::keltoadr::batch
