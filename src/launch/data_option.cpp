/*
 * Checks the directory first and only then changes the environment, so a refused --data leaves
 * KELTO_DATA as it was.
 */
#include "launch/data_option.hpp"

#include <cstdlib>
#include <filesystem>

namespace kelto::launch {

std::optional<std::string> UseDataDirectory(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec))
    return "--data '" + dir + "': " + (ec ? ec.message() : std::string("not a directory"));
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) return "--data '" + dir + "': " + ec.message();
  // The 1 replaces a KELTO_DATA already set, so the option wins.
  if (setenv("KELTO_DATA", absolute.c_str(), 1) != 0) return "--data: cannot set KELTO_DATA";
  return std::nullopt;
}

}  // namespace kelto::launch
