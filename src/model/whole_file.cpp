/*
 * Rewrites a data directory file through a sys::ReplacedFile that the caller's function fills, and
 * sweeps up what an interrupted rewrite left behind. The sweep picks files by the shape of their
 * name, then by their type.
 */
#include "model/whole_file.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "system/replaced_file.hpp"

namespace kelto::model {
namespace {

// name.XXXXXX, as both ways of kelto::sys::ReplacedFile name a new file.
bool IsLeftoverOf(const std::string& candidate, std::string_view name) {
  constexpr std::size_t kLetters = 6;
  // For "book" a leftover has 4 + 1 + 6 = 11 characters: "book.a1B2c3" passes, "book.bak" does
  // not. The size is tested first, which keeps the index of the dot in range.
  if (candidate.size() != name.size() + 1 + kLetters || !candidate.starts_with(name) || candidate[name.size()] != '.')
    return false;
  return std::all_of(candidate.end() - kLetters, candidate.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void ReplaceWholeFile(const char* name, mode_t mode, const std::function<void(int fd)>& fill, const char* operation) {
  try {
    sys::ReplacedFile file(DataFilePath(name), sys::AtLink::ReplaceLink, mode);
    fill(file.Descriptor());
    // Reached only when fill returned; an exception from it skips the commit.
    file.Commit();
  } catch (const std::system_error& e) {
    ThrowFileFailure(name, e.code().value(), operation);
  }
}

void RemoveReplacementLeftovers(const char* name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator at(DataDirectory(), ec), end; !ec && at != end; at.increment(ec)) {
    if (!IsLeftoverOf(at->path().filename().string(), name)) continue;
    std::error_code ignored;
    // symlink_status does not follow a link, so a link with a matching name is not taken for a
    // regular file.
    if (at->symlink_status(ignored).type() == fs::file_type::regular) fs::remove(at->path(), ignored);
  }
}

}  // namespace kelto::model
