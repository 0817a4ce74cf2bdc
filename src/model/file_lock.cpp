#include "model/file_lock.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/names_file.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

using Clock = std::chrono::steady_clock;

enum class Attempt { Held, Taken, Unsupported };

// One try at the lock over the whole file, whatever its length now or later.
Attempt TryLock(int fd, LockMode mode) {
  struct flock request {};
  request.l_type = mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
  request.l_whence = SEEK_SET;
  request.l_start = 0;
  request.l_len = 0;
  request.l_pid = 0;  // must be 0 for an open file description lock
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &request) == 0) return Attempt::Taken;
    switch (errno) {
      case EINTR: continue;
      case EAGAIN:
      case EACCES: return Attempt::Held;
      case ENOLCK:
      case EINVAL:
      case EOPNOTSUPP: return Attempt::Unsupported;
      default: ThrowFileFailure(errno, "LockDatabase");
    }
  }
}

// Tries until the lock is had or wait has passed. The wait between tries
// grows from 1 ms to 16 ms: short enough that a lock released after a
// change is soon taken, long enough not to spin.
Attempt WaitForLock(int fd, LockMode mode, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    Attempt attempt = TryLock(fd, mode);
    if (attempt != Attempt::Held || Clock::now() >= deadline) return attempt;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
    pause = std::min(pause * 2, std::chrono::milliseconds(16));
  }
}

// The descriptor the lock is held on: names.dat opened for writing (an
// exclusive lock needs that, and creates the file) or for reading. Opened
// without waiting, so that a names.dat that is a FIFO or a device does not
// hang the program here, before the open of the records can refuse it.
int OpenForLock(LockMode mode) {
  const std::string path = DataFilePath(kNamesFile);
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
  if (mode == LockMode::Exclusive) return open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  return open(path.c_str(), O_RDONLY | kFlags);
}

bool IsRegularFile(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<FileLock> FileLock::Take(LockMode mode, std::chrono::milliseconds wait) {
  sys::UniqueDescriptor file(OpenForLock(mode));
  if (!file) {
    if (mode == LockMode::Shared && errno == ENOENT) return FileLock(-1, mode);
    ThrowFileFailure(errno, "OpenDatabase");  // as the open of names.dat itself would
  }
  // Only a regular file holds records: for anything else there is nothing
  // to lock, and the open of the records says what is wrong.
  if (!IsRegularFile(file.Get())) return FileLock(-1, mode);
  switch (WaitForLock(file.Get(), mode, wait)) {
    case Attempt::Taken: return FileLock(file.Release(), mode);
    case Attempt::Unsupported: return FileLock(-1, mode);
    case Attempt::Held: break;
  }
  return std::nullopt;
}

}  // namespace kelto::model
