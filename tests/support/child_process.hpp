#pragma once
// Work done in a forked child, so that it may change its limits, signals
// and mounts, or be killed, without touching the test process.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace kelto::test {

// A child process started without waiting for it, so two run at once; no
// thread is started beside a fork, which could leave the child a lock held.
class Child {
 public:
  explicit Child(const std::function<std::string()>& work) {
    if (pipe(out_) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(out_[0]);
      const std::string report = work();
      if (write(out_[1], report.data(), report.size()) < 0) _exit(3);
      _exit(0);
    }
    close(out_[1]);
  }
  // What the child reported, once it has ended.
  std::string Report() {
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(out_[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(out_[0]);
    int status = 0;
    waitpid(pid_, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      report += " (the child ended with status " + std::to_string(status) + ")";
    return report;
  }

 private:
  int out_[2]{};
  pid_t pid_ = -1;
};

// Runs check in a child process and returns what it reported: "" when all
// is well, "skip: why" when the child could not set itself up, else the
// problems it found (and how it ended, when that was not a plain exit).
inline std::string InChild(const std::function<std::string()>& check) {
  try {
    return Child(check).Report();
  } catch (const std::runtime_error&) {
    return "no pipe";
  }
}

// For a child of InChild: a tmpfs of bytes mounted over the current
// directory, private to this process; "" when mounted, else "skip: why".
inline std::string SmallFilesystemHere(std::size_t bytes) {
  std::string here = std::filesystem::current_path().string();
  if (unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace (needs root)";
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", here.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0 ||
      chdir(here.c_str()) != 0) {
    return "skip: no tmpfs mount";
  }
  return "";
}

}  // namespace kelto::test
