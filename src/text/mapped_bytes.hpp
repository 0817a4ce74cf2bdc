#pragma once
// The first bytes of an open file in memory for reading: mapped where the
// file system allows it, or else a copy the caller reads in. A mapping
// faults (SIGBUS) where the file has been cut shorter since it was mapped,
// which would end the process; Guarded turns such a fault into a false
// return of the reading instead.

#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace kelto {

class MappedBytes {
 public:
  MappedBytes() = default;  // nothing: Data() is null
  // The first size bytes (above 0) of the file open on fd, mapped; nothing,
  // with errno set, when they cannot be.
  static MappedBytes Map(int fd, std::size_t size);
  // size bytes of memory owned by the result, for the caller to fill through
  // Buffer().
  static MappedBytes Copy(std::size_t size);
  ~MappedBytes();
  MappedBytes(MappedBytes&& other) noexcept;
  MappedBytes& operator=(MappedBytes&& other) noexcept;
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;

  const char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  char* Buffer() { return copy_.get(); }  // a copy's bytes; null for a mapping

  // Runs read, which may read the bytes: true when it ran to its end, false
  // when the file had been cut shorter under a mapping and a read of the
  // missing part faulted. A fault leaves read where it was, so read must
  // hold nothing that needs destroying or releasing: no strings, no locks.
  template <typename Read>
  bool Guarded(Read&& read) const {
    return RunGuarded([](void* work) { (*static_cast<Read*>(work))(); }, &read);
  }

 private:
  bool RunGuarded(void (*call)(void*), void* work) const;

  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<char[]> copy_;
};

}  // namespace kelto
