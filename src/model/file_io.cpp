/*
 * Opens, reads, writes and flushes files of the data directory, and turns a failed call into an
 * exception that carries the errno's message and the operation. OpenDataFile gives a descriptor
 * known to be a regular file. WriteAt and ReadAt work at explicit offsets, so they neither use nor
 * move the descriptor's own position.
 */
#include "model/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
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

void ThrowFileFailure(const char* file, int err, std::string operation) {
  throw FileFailure(file, err, FileFailureMessage(err), std::move(operation));
}

void ThrowNotRegular(const char* file, std::string operation) {
  throw FileFailure(file, 0, std::string(file) + " is not a regular file", std::move(operation));
}

std::string FailedFile(const sys::Failure& failure) {
  const auto* named = dynamic_cast<const FileFailure*>(&failure);
  return named ? named->File() : std::string(kNamesFile);
}

std::string FailureText(const sys::Failure& failure) {
  const std::string file = FailedFile(failure);
  // The space belongs to the test: "names.dat is not a regular file" stays whole, while a message
  // that merely begins with a longer file name still gets its prefix.
  if (failure.Message().starts_with(file + " ")) return failure.Message();
  return file + ": " + failure.Message();
}

void RefuseUnlessRegular(const char* file, const char* operation) {
  struct stat st {};
  // A stat that fails, as for a missing file, passes silently here.
  if (stat(DataFilePath(file).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowNotRegular(file, operation);
}

sys::UniqueDescriptor OpenDataFile(const char* file, int flags, const char* operation, mode_t mode) {
  const std::string path = DataFilePath(file);
  sys::UniqueDescriptor fd(open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (!fd) {
    // Kept at once, since the lstat below may overwrite errno.
    const int err = errno;
    if (err == ENOENT && !(flags & O_CREAT)) return fd;
    // A directory, a FIFO no one reads (ENXIO), a link O_NOFOLLOW refuses
    // or a device without its driver: what is there is no file of ours.
    struct stat st {};
    // lstat looks at the link itself, where stat would report the regular file behind it and miss
    // why O_NOFOLLOW refused.
    if (err != ENOENT && lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowNotRegular(file, operation);
    ThrowFileFailure(file, err, operation);
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) ThrowFileFailure(file, errno, operation);
  // Asked of the open descriptor, so the answer holds for this very file even if the path is
  // replaced meanwhile.
  if (!S_ISREG(st.st_mode)) ThrowNotRegular(file, operation);
  // Only O_NONBLOCK is cleared; the other status flags, such as O_APPEND, stay as they were.
  if (fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK) != 0) ThrowFileFailure(file, errno, operation);
  return fd;
}

void WriteAt(int fd, std::string_view data, off_t offset, const char* operation, const char* file) {
  while (!data.empty()) {
    ssize_t done = pwrite(fd, data.data(), data.size(), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(file, errno, operation);
    }
    // After a short write of 4 bytes out of 10, the next turn writes the remaining 6 at offset +
    // 4.
    data.remove_prefix(static_cast<std::size_t>(done));
    offset += done;
  }
}

void ReadAt(int fd, char* out, std::size_t size, off_t offset, const char* operation, const char* file) {
  while (size > 0) {
    ssize_t done = pread(fd, out, size, offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(file, errno, operation);
    }
    // pread returns 0 at the end of the file; without this throw the loop would never finish.
    if (done == 0) throw FileFailure(file, 0, "Input past end", operation);
    out += done;
    size -= static_cast<std::size_t>(done);
    offset += done;
  }
}

void SyncDataDirectory(const char* operation) {
  const std::string path = DataDirectory();
  sys::UniqueDescriptor dir(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) ThrowFileFailure(path.c_str(), errno, operation);
  // EINVAL is how fsync answers for something that cannot be synced, so it is not taken as a
  // failure.
  if (fsync(dir.Get()) != 0 && errno != EINVAL) ThrowFileFailure(path.c_str(), errno, operation);
}

}  // namespace kelto::model
