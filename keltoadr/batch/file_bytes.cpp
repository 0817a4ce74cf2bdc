#include "keltoadr/batch/file_bytes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <system_error>

#include "system/replaced_file.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::keltoadr::batch {
namespace {

std::string SystemProblem() { return std::strerror(errno); }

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
