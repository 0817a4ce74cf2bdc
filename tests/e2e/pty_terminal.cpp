/*
 * Runs a shell command in a forked child on a new pseudo-terminal and talks to it through the
 * master end. Output gathers in output_ only while a caller waits or resizes, because ReadSome
 * does the reading and no thread runs behind it. status_ stays negative until waitpid has
 * collected the child, which is how the waits and the destructor know whether it still has to be
 * reaped.
 */
#include "pty_terminal.hpp"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelto::e2e {
namespace {

[[noreturn]] void RunChild(const std::string& command, const std::string& dir, const std::vector<std::string>& env) {
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  // putenv keeps the pointer instead of copying; the strings are the child's own after the fork
  // and last until execl. Coming after the setenv calls, a pair can replace TERM or LANG.
  for (const std::string& pair : env) ::putenv(const_cast<char*>(pair.c_str()));
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

// An exit with 3 gives 3, a death by SIGKILL (9) gives 137; neither is negative, so -1 can mean
// still running.
int Decoded(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

struct winsize WindowOf(int rows, int cols) {
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  return ws;
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& command, int rows, int cols, const std::string& dir,
                         const std::vector<std::string>& env) {
  struct winsize ws = WindowOf(rows, cols);
  pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) RunChild(command, dir, env);
}

PtyTerminal::~PtyTerminal() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (status_ < 0 && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
}

bool PtyTerminal::ReadSome(std::chrono::milliseconds timeout) {
  pollfd fd{master_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
  char buf[65536];
  ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // EIO: every process on the terminal has gone
  output_.append(buf, static_cast<std::size_t>(n));
  return true;
}

bool PtyTerminal::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A false from ReadSome may be a timeout or a closed terminal; only an ended command stops the
    // wait early. WaitForExit may itself have read more, hence the second search.
    if (!ReadSome(left) && WaitForExit(0ms) >= 0) return output_.find(text) != std::string::npos;
  }
  return true;
}

void PtyTerminal::Send(std::string_view bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write to the terminal");
}

void PtyTerminal::Resize(int rows, int cols) {
  // Drains what was written for the old size, so that it cannot pass for a response to the new
  // one.
  while (ReadSome(0ms)) {
  }
  output_.clear();
  struct winsize ws = WindowOf(rows, cols);
  if (::ioctl(master_, TIOCSWINSZ, &ws) != 0) throw std::runtime_error("cannot set the terminal's size");
}

int PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (status_ < 0) {
    ReadSome(0ms);  // a program blocked writing to a full terminal could never end
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_)
      status_ = Decoded(status);
    else if (std::chrono::steady_clock::now() >= until)
      return -1;
    else
      ::usleep(10'000);
  }
  return status_;
}

long PtyTerminal::PeakMemoryKib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string word;
  // Takes the word after the label, in KiB. An ended process has no such line, so ask while it
  // runs.
  while (status >> word)
    if (word == "VmHWM:" && status >> word) return std::atol(word.c_str());
  return -1;
}

}  // namespace kelto::e2e
