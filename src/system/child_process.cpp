#include "system/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "system/unique_descriptor.hpp"

namespace kelto {
namespace {

// After fork: only async-signal-safe calls until exec. A failed exec writes
// its errno to report.
[[noreturn]] void RunChild(const SpawnOptions& options, char* const* argv, int report) {
  if (options.input >= 0) ::dup2(options.input, 0);
  if (options.quiet) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
  }
  for (int sig : options.defaultSignals) ::signal(sig, SIG_DFL);
  if (options.ownGroup) ::setpgid(0, 0);
  ::execv(options.program.c_str(), argv);
  int err = errno;
  [[maybe_unused]] auto r = ::write(report, &err, sizeof err);
  ::_exit(127);
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), group_(std::exchange(other.group_, false)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Terminate();
    pid_ = std::exchange(other.pid_, -1);
    group_ = std::exchange(other.group_, false);
  }
  return *this;
}

int ChildProcess::Wait() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

std::optional<int> ChildProcess::TryWait() {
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

Spawned Spawn(const SpawnOptions& options) {
  std::vector<char*> argv;
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  UniqueDescriptor reading(fds[0]), writing(fds[1]);
  pid_t pid = ::fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid == 0) RunChild(options, argv.data(), writing.Get());
  // Set on both sides, so the group exists whichever runs first.
  if (options.ownGroup) ::setpgid(pid, pid);
  writing.Close();
  Spawned spawned{ChildProcess(pid, options.ownGroup), 0};
  // The report pipe closes at the exec: nothing read means the exec worked.
  while (::read(reading.Get(), &spawned.execError, sizeof spawned.execError) < 0 && errno == EINTR) {
  }
  return spawned;
}

}  // namespace kelto
