/*
 * Starts a program in a child process and holds its pid until the child has been reaped. Spawn
 * forks, and RunChild sets up the child's descriptors and signals before the exec; Spawn returns
 * only once the exec has succeeded or its errno has come back through a pipe. A pid_ of -1 means
 * there is no child to reap, and moving a ChildProcess passes that duty on.
 */
#include "text/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "text/unique_descriptor.hpp"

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
  // An ignored signal stays ignored across an exec, so the defaults have to be restored here.
  for (int sig : options.defaultSignals) ::signal(sig, SIG_DFL);
  ::execv(options.program.c_str(), argv);
  int err = errno;
  [[maybe_unused]] auto r = ::write(report, &err, sizeof err);
  ::_exit(127);
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Terminate();
    pid_ = std::exchange(other.pid_, -1);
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
  // Reached while the child still runs (waitpid gave 0) or after an interrupted call; pid_ is kept
  // so that the caller can ask again.
  return std::nullopt;
}

void ChildProcess::Terminate() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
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
  // The parent's own write end must be closed first, or the read below would never see end of file
  // after a successful exec.
  writing.Close();
  Spawned spawned{ChildProcess(pid), 0};
  // The report pipe closes at the exec: nothing read means the exec worked.
  while (::read(reading.Get(), &spawned.execError, sizeof spawned.execError) < 0 && errno == EINTR) {
  }
  return spawned;
}

}  // namespace kelto
