#pragma once
// A started program owned by one object, and the one way both programs
// start one: posix_spawn, with the child's standard input and output set up,
// its signals back to their defaults and, when asked, a process group of its
// own. A child still running when its owner goes is asked to end (SIGTERM),
// killed (SIGKILL) if it has not ended after a short grace, and reaped, so
// none is left behind; a child started in a process group of its own takes
// every process of that group with it.

#include <initializer_list>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kelto::sys {

class ChildProcess {
 public:
  ChildProcess() = default;
  // group: the child leads a process group of its own, which Terminate ends.
  explicit ChildProcess(pid_t pid, bool group = false) : pid_(pid), group_(group) {}
  // One that has ended already with status, and been reaped: what a
  // program that could not start leaves. Its waits give status at once.
  static ChildProcess Ended(int status);
  ~ChildProcess() { Terminate(); }
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;

  explicit operator bool() const { return pid_ > 0 || status_.has_value(); }
  // Waits for the end; its wait status.
  int Wait();
  // The wait status once the child has ended, nothing while it runs. A
  // failed wait gives up the child and throws std::system_error.
  std::optional<int> TryWait();
  // When a child is owned: SIGTERM, up to kTerminateGrace for it to end,
  // then SIGKILL, and the wait. Both signals go to the whole group of a
  // child that leads one; the SIGKILL goes to the group while its leader
  // is still unreaped, so the group's number cannot have been reused.
  void Terminate();

 private:
  void Signal(int sig) const;

  pid_t pid_ = -1;
  bool group_ = false;
  std::optional<int> status_;  // of one Ended, until it is waited for
};

inline constexpr int kTerminateGraceMs = 500;

struct SpawnOptions {
  std::string program;                             // the file executed
  std::vector<std::string> args;                   // its arguments, the first its name
  int input = -1;                                  // becomes standard input when set
  bool quiet = false;                              // standard output and error go to /dev/null
  std::initializer_list<int> defaultSignals = {};  // reset to SIG_DFL
  bool ownGroup = false;                           // a process group of its own (see Terminate)
  bool searchPath = false;                         // a program without a slash looked for on PATH
};

struct Spawned {
  ChildProcess child;
  int execError = 0;  // errno of a failed exec (the child then has ended with 127)
};

// Starts the program; std::system_error when no child can be made.
Spawned Spawn(const SpawnOptions& options);

}  // namespace kelto::sys
