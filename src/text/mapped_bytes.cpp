#include "text/mapped_bytes.hpp"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>

#include <mutex>
#include <utility>

namespace kelto {

namespace {

// The guarded reading under way on this thread, if any.
struct Guard {
  const char* first;
  const char* end;
  sigjmp_buf jump;
};
thread_local Guard* active = nullptr;

void OnBusError(int, siginfo_t* info, void*) {
  const Guard* guard = active;
  const auto* at = static_cast<const char*>(info->si_addr);
  if (guard && info->si_code > 0 && at >= guard->first && at < guard->end) siglongjmp(active->jump, 1);
  // Not a guarded reading: the fault repeats on return and ends the
  // process as it would have without this handler.
  signal(SIGBUS, SIG_DFL);
}

void CatchBusErrors() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, nullptr);
  });
}

}  // namespace

MappedBytes MappedBytes::Map(int fd, std::size_t size) {
  MappedBytes bytes;
  void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return bytes;
  bytes.data_ = static_cast<const char*>(map);
  bytes.size_ = size;
  bytes.mapped_ = true;
  return bytes;
}

MappedBytes MappedBytes::Copy(std::size_t size) {
  MappedBytes bytes;
  bytes.copy_ = std::make_unique_for_overwrite<char[]>(size);
  bytes.data_ = bytes.copy_.get();
  bytes.size_ = size;
  return bytes;
}

MappedBytes::~MappedBytes() {
  if (mapped_) munmap(const_cast<char*>(data_), size_);
}

MappedBytes::MappedBytes(MappedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)),
      copy_(std::move(other.copy_)) {}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept {
  MappedBytes taken(std::move(other));  // and our old bytes, released as it goes
  std::swap(data_, taken.data_);
  std::swap(size_, taken.size_);
  std::swap(mapped_, taken.mapped_);
  std::swap(copy_, taken.copy_);
  return *this;
}

bool MappedBytes::RunGuarded(void (*call)(void*), void* work) const {
  if (!mapped_) {
    call(work);
    return true;
  }
  CatchBusErrors();
  Guard guard{data_, data_ + size_, {}};
  // The fault must reach the handler even on a thread that blocks every
  // signal: a blocked fault ends the process at once.
  sigset_t bus, before;
  sigemptyset(&bus);
  sigaddset(&bus, SIGBUS);
  pthread_sigmask(SIG_UNBLOCK, &bus, &before);
  Guard* outer = std::exchange(active, &guard);
  volatile bool finished = false;
  if (sigsetjmp(guard.jump, 1) == 0) {
    call(work);
    finished = true;
  }
  active = outer;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return finished;
}

}  // namespace kelto
