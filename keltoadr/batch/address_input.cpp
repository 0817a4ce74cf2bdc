#include "keltoadr/batch/address_input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// A pipe's bytes gathered in pieces of kPiece (a regular file's in one of
// its size) and joined once at the end, each piece let go as it is copied:
// a string grown as the bytes come doubles, and holds the old and the new
// copy at each growth.
constexpr std::size_t kPiece = std::size_t{1} << 20;

class Pieces {
 public:
  explicit Pieces(std::size_t first) { Start(first); }
  std::size_t size() const { return size_; }
  void Append(const char* bytes, std::size_t count) {
    if (pieces_.back().size() + count > pieces_.back().capacity()) Start(kPiece);
    pieces_.back().append(bytes, count);
    size_ += count;
  }
  std::string Joined() && {
    if (pieces_.size() == 1) return std::move(pieces_.front());
    std::string bytes;
    bytes.reserve(size_);
    for (std::string& piece : pieces_) {
      bytes += piece;
      std::string().swap(piece);
    }
    return bytes;
  }

 private:
  void Start(std::size_t capacity) { pieces_.emplace_back().reserve(capacity); }
  std::vector<std::string> pieces_;
  std::size_t size_ = 0;
};

// The size a regular file's bytes take at once, so that they are never
// copied; a piece for anything else.
std::size_t FirstPiece(int fd) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return static_cast<std::size_t>(st.st_size) + 1;
  return kPiece;
}

// fd read to its end in reads of 64 KiB, each after a wait that a stop
// signal ends: a FIFO without a writer yet, or a slow pipe, is waited on,
// not read as empty.
void ReadAll(int fd, const StopSignals& signals, AddressInput& input) {
  Pieces pieces(FirstPiece(fd));
  char buffer[65536];
  for (;;) {
    if (!signals.Wait(fd)) return;
    ssize_t done = read(fd, buffer, sizeof buffer);
    if (done < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (done < 0) {
      input.problem = std::strerror(errno);
      return;
    }
    if (done == 0) break;
    if (pieces.size() + static_cast<std::size_t>(done) > kMaxAddressFileBytes) {
      input.problem = TooLarge();
      return;
    }
    pieces.Append(buffer, static_cast<std::size_t>(done));
  }
  input.bytes = std::move(pieces).Joined();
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
