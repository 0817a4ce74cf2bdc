/*
 * Reads the link to the executable and cuts its path at the last slash.
 */
#include "system/program_directory.hpp"

#include <unistd.h>

namespace kelto::sys {

std::string RunningProgramDirectory() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating NUL, so the length must be given.
  std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

}  // namespace kelto::sys
