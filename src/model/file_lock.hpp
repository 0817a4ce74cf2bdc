#pragma once
// The lock several keltoadr runs and batch commands share on one names.dat:
// an open file description lock over the whole file. The operating system
// drops it when its descriptor is closed or the process ends in any way, so
// a process killed while it holds the lock leaves nothing behind to clear.
// A lock of this kind belongs to one open of the file, so two FileLocks in
// one process exclude each other just as two processes do.

#include <chrono>
#include <optional>

#include "system/unique_descriptor.hpp"

namespace kelto::model {

// How long an operation waits for the lock before it gives up.
inline constexpr std::chrono::milliseconds kLockWait{1500};

enum class LockMode { Shared, Exclusive };

class FileLock {
 public:
  // The lock on names.dat in the data directory, waiting at most wait for
  // it; nothing when it stayed taken that long. An exclusive lock creates
  // the file when it is missing; a shared lock of a names.dat that does not
  // exist holds nothing, since there is nothing to read. On a file system
  // that keeps no locks the lock is granted without being held, as a single
  // user needs no more. Any other failure throws kelto::sys::Failure.
  static std::optional<FileLock> Take(LockMode mode, std::chrono::milliseconds wait = kLockWait);

  LockMode Mode() const { return mode_; }

 private:
  FileLock(int fd, LockMode mode) : fd_(fd), mode_(mode) {}

  // Closing the description releases its lock. None: nothing to hold (no
  // names.dat to read, or no locks here).
  sys::UniqueDescriptor fd_;
  LockMode mode_ = LockMode::Shared;
};

}  // namespace kelto::model
