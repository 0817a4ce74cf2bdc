#pragma once
// Whole files in and out for the batch commands, with the system's own
// words for what went wrong ("No such file or directory").

#include <optional>
#include <string>
#include <string_view>

namespace kelto::keltoadr::batch {

struct FileBytes {
  std::string bytes;
  std::string problem;  // empty when the file was read
};

// The whole of the file at path; a directory or other file that cannot be
// read gives its problem instead.
FileBytes ReadWholeFile(const std::string& path);

// bytes written to path, a new file or one replaced whole (a link there is
// followed: kelto::sys::ReplacedFile); the problem, if any.
std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace kelto::keltoadr::batch
