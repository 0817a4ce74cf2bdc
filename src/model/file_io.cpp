#include "model/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "model/data_directory.hpp"
#include "system/errno_message.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

std::string FileFailureMessage(int err) { return sys::ErrnoMessage(sys::ErrnoUse::File, err); }

void ThrowFileFailure(int err, std::string operation) {
  throw sys::Failure(FileFailureMessage(err), std::move(operation));
}

void WriteAt(int fd, std::string_view data, off_t offset, const char* operation) {
  while (!data.empty()) {
    ssize_t done = pwrite(fd, data.data(), data.size(), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, operation);
    }
    data.remove_prefix(static_cast<std::size_t>(done));
    offset += done;
  }
}

void ReadAt(int fd, char* out, std::size_t size, off_t offset, const char* operation) {
  while (size > 0) {
    ssize_t done = pread(fd, out, size, offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, operation);
    }
    if (done == 0) throw sys::Failure("Input past end", operation);
    out += done;
    size -= static_cast<std::size_t>(done);
    offset += done;
  }
}

void SyncDataDirectory(const char* operation) {
  sys::UniqueDescriptor dir(open(DataDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) ThrowFileFailure(errno, operation);
  if (fsync(dir.Get()) != 0 && errno != EINVAL) ThrowFileFailure(errno, operation);
}

}  // namespace kelto::model
