#pragma once
// A file descriptor owned by one object: closed when it goes, or at once by
// Close, which tells whether the close succeeded. Kept at the bottom layer
// beside the text rules so that both the printer and the terminal's
// processes can own their pipes the same way.

#include <unistd.h>
#include <utility>

namespace kelto::sys {

class UniqueDescriptor {
 public:
  UniqueDescriptor() = default;
  explicit UniqueDescriptor(int fd) : fd_(fd) {}
  ~UniqueDescriptor() { Reset(); }
  UniqueDescriptor(UniqueDescriptor&& other) noexcept : fd_(other.Release()) {}
  UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now; the result of close(2), 0 when nothing was open.
  int Close() { return fd_ >= 0 ? ::close(Release()) : 0; }
  void Reset() { Close(); }

 private:
  int fd_ = -1;
};

}  // namespace kelto::sys
