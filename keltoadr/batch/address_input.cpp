#include "keltoadr/batch/address_input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/unique_descriptor.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

volatile sig_atomic_t stopSignal = 0;

void OnStop(int sig) { stopSignal = sig; }

// SIGINT and SIGTERM held back while it lives except inside Wait, where they
// interrupt the wait; one that comes is kept in stopSignal. A signal the
// command was started with ignored (a background job's SIGINT) stays
// ignored. The previous handlers and mask come back when it goes.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    sigset_t caught;
    sigemptyset(&caught);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      sigaction(kStopSignals[i], nullptr, &oldActions_[i]);
      if (oldActions_[i].sa_handler != SIG_IGN) sigaddset(&caught, kStopSignals[i]);
    }
    sigprocmask(SIG_BLOCK, &caught, &oldMask_);
    struct sigaction sa {};
    sa.sa_handler = OnStop;
    sigemptyset(&sa.sa_mask);
    waitMask_ = oldMask_;
    for (int sig : kStopSignals) {
      if (sigismember(&caught, sig) != 1) continue;
      sigaction(sig, &sa, nullptr);
      sigdelset(&waitMask_, sig);
    }
  }
  ~StopSignals() {
    // A signal held back is taken by OnStop here, before the old handler is back.
    sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &oldActions_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Until fd can be read (or its writers have gone); false when a stop
  // signal came first.
  bool Wait(int fd) const {
    pollfd p{fd, POLLIN, 0};
    while (stopSignal == 0) {
      if (ppoll(&p, 1, nullptr, &waitMask_) > 0) return true;
      if (errno != EINTR) return true;  // the read that follows reports it
    }
    return false;
  }

 private:
  sigset_t oldMask_{}, waitMask_{};
  struct sigaction oldActions_[std::size(kStopSignals)]{};
};

std::string SizeLimit() { return std::to_string(kMaxAddressFileBytes >> 20) + " MiB"; }

std::string TooLarge() { return "larger than the " + SizeLimit() + " an address file may hold"; }

// Why the file behind fd is not to be read, or "".
std::string Refusal(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::strerror(errno);
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a file of addresses";
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMaxAddressFileBytes) return TooLarge();
  return "";
}

// fd read to its end in pieces, each after a wait that a stop signal ends:
// a FIFO without a writer yet, or a slow pipe, is waited on, not read as
// empty.
void ReadAll(int fd, const StopSignals& signals, AddressInput& input) {
  char buffer[65536];
  for (;;) {
    if (!signals.Wait(fd)) return;
    ssize_t done = read(fd, buffer, sizeof buffer);
    if (done < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (done < 0) input.problem = std::strerror(errno);
    if (done <= 0) return;
    if (input.bytes.size() + static_cast<std::size_t>(done) > kMaxAddressFileBytes) {
      input.problem = TooLarge();
      return;
    }
    input.bytes.append(buffer, static_cast<std::size_t>(done));
  }
}

// Room for a regular file's bytes at once, so that the string's growth
// never holds the file twice over.
void Reserve(int fd, AddressInput& input) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) input.bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
}

// path read into input while SIGINT and SIGTERM are caught. Not opened
// blocking, so that a FIFO without a writer does not hold the open; the wait
// for one is ReadAll's, which a signal can end.
void Read(const std::string& path, AddressInput& input) {
  StopSignals signals;
  bool standardInput = path == "-";
  sys::UniqueDescriptor owned(standardInput ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  int fd = standardInput ? STDIN_FILENO : owned.Get();
  if (fd < 0) {
    input.problem = std::strerror(errno);
    return;
  }
  // Standard input may be a terminal or /dev/null; the size limit bounds it.
  if (!standardInput) input.problem = Refusal(fd);
  if (!input.problem.empty()) return;
  Reserve(fd, input);
  ReadAll(fd, signals, input);
}

}  // namespace

AddressInput ReadAddressInput(const std::string& path) {
  AddressInput input;
  Read(path, input);
  if (stopSignal != 0) {
    input.interrupted = true;
    input.problem = stopSignal == SIGINT ? "interrupted by SIGINT" : "interrupted by SIGTERM";
  }
  if (!input.problem.empty()) input.bytes.clear();
  return input;
}

}  // namespace kelto::keltoadr::batch
