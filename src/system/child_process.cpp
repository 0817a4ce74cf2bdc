#include "system/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kelto::sys {

ChildProcess ChildProcess::Ended(int status) {
  ChildProcess ended;
  ended.status_ = status;
  return ended;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      group_(std::exchange(other.group_, false)),
      status_(std::exchange(other.status_, std::nullopt)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Terminate();
    pid_ = std::exchange(other.pid_, -1);
    group_ = std::exchange(other.group_, false);
    status_ = std::exchange(other.status_, std::nullopt);
  }
  return *this;
}

int ChildProcess::Wait() {
  if (status_) return *std::exchange(status_, std::nullopt);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

std::optional<int> ChildProcess::TryWait() {
  if (status_) return std::exchange(status_, std::nullopt);
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    pid_ = -1;
    return status;
  }
  if (r < 0 && errno != EINTR) {
    int err = errno;
    pid_ = -1;
    throw std::system_error(err, std::generic_category(), "waitpid");
  }
  return std::nullopt;
}

void ChildProcess::Signal(int sig) const { ::kill(group_ ? -pid_ : pid_, sig); }

void ChildProcess::Terminate() {
  status_.reset();
  if (pid_ <= 0) return;
  Signal(SIGTERM);
  // Watch for the end without reaping (WNOWAIT): the unreaped leader keeps
  // its number, and so its group's, from being given to another process.
  siginfo_t info{};
  for (int waited = 0; waited < kTerminateGraceMs; waited += 5) {
    info.si_pid = 0;
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) break;
    if (info.si_pid == pid_) break;
    ::usleep(5000);
  }
  // Whatever of it still runs, a command that ignores SIGTERM or what it
  // started, ends now.
  Signal(SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace kelto::sys
