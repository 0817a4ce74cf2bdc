#pragma once
// The built keltoadr run as a child process, so that signals reach it alone
// and its peak memory is its own: bounded in time (a run that does not end
// is killed and told as "hung"), its standard error and how it ended.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kelto::keltoadr::batch::test {

using Clock = std::chrono::steady_clock;

struct ChildRun {
  std::vector<std::string> args;
  std::string input;       // its standard input, from a pipe
  int sig = 0;             // sent after half a second when not 0
  bool ignoreInt = false;  // started with SIGINT ignored, as a background job is
  Clock::duration bound = std::chrono::seconds(3);
};

struct Ended {
  std::string how;  // "exit N", "signal N" or "hung"
  std::string err;
  Clock::duration afterSignal{};
  long maxResidentKb = 0;  // its peak resident memory, as last seen a few ms before its end
};

// bytes written to fd by a child of their own, so that a reader that stops
// early ends the child and not the test.
inline pid_t Feeder(int fd, const std::string& bytes) {
  pid_t child = fork();
  if (child == 0) _exit(write(fd, bytes.data(), bytes.size()) < 0);
  return child;
}

// The peak resident memory of keltoadr running as pid in kB, from its
// VmHWM: its rusage after the end would also count the test process it was
// forked from. 0 before the exec (the child is still that copy) and once it
// has gone.
inline long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  bool keltoadr = false;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Name:")) keltoadr = line.ends_with("keltoadr");
    if (keltoadr && line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

inline void ReadInto(int fd, std::string& text) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
}

inline Ended RunKeltoadr(const ChildRun& run) {
  int in[2], err[2];
  if (pipe(in) != 0 || pipe(err) != 0) return {"no pipe", ""};
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], err[0], err[1]}) close(fd);
    signal(SIGINT, run.ignoreInt ? SIG_IGN : SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    std::string program = KELTO_BIN_DIR "/keltoadr";
    std::vector<char*> argv{program.data()};
    for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(err[1]);
  pid_t feeder = Feeder(in[1], run.input);
  close(in[1]);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  Ended ended{"hung", ""};
  const Clock::time_point start = Clock::now();
  Clock::time_point signalled{};
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    ended.maxResidentKb = std::max(ended.maxResidentKb, PeakResidentKb(child));
    if (run.sig != 0 && signalled == Clock::time_point{} && Clock::now() - start > std::chrono::milliseconds(500)) {
      kill(child, run.sig);
      signalled = Clock::now();
    }
    if (Clock::now() - start > run.bound) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(err[0]);
      waitpid(feeder, nullptr, 0);
      return ended;
    }
    ReadInto(err[0], ended.err);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ReadInto(err[0], ended.err);
  close(err[0]);
  waitpid(feeder, nullptr, 0);
  ended.afterSignal = Clock::now() - signalled;
  ended.how =
      WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal " + std::to_string(WTERMSIG(status));
  return ended;
}

}  // namespace kelto::keltoadr::batch::test
