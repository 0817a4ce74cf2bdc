#include "keltoadr/batch/file_bytes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/unique_descriptor.hpp"

namespace kelto::keltoadr::batch {
namespace {

std::string SystemProblem() { return std::strerror(errno); }

std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return SystemProblem();
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return std::nullopt;
}

}  // namespace

FileBytes ReadWholeFile(const std::string& path) {
  FileBytes file;
  sys::UniqueDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return {{}, SystemProblem()};
  char buffer[65536];
  for (;;) {
    ssize_t done = read(fd.Get(), buffer, sizeof buffer);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) file.problem = SystemProblem();
    if (done <= 0) break;
    file.bytes.append(buffer, static_cast<std::size_t>(done));
  }
  return file;
}

std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes) {
  sys::UniqueDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd) return SystemProblem();
  std::optional<std::string> problem = WriteAll(fd.Get(), bytes);
  if (fd.Close() != 0 && !problem) problem = SystemProblem();
  return problem;
}

}  // namespace kelto::keltoadr::batch
