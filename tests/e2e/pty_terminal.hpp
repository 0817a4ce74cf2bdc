#pragma once
// A command on a pseudo-terminal of its own, for what tmux cannot show: the
// raw bytes a program writes (tmux acts on requests such as a window-size
// request without passing them on), window sizes beyond what tmux allows,
// and the program's own process for its exit status and memory.

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kelto::e2e {

using namespace std::chrono_literals;

class PtyTerminal {
 public:
  // Runs command with /bin/sh -c in dir, on a terminal of rows x cols, with
  // NAME=value pairs added to the environment (TERM=xterm-256color unless
  // they name another). A command that starts with exec makes the program
  // the process watched.
  PtyTerminal(const std::string& command, int rows, int cols, const std::string& dir,
              const std::vector<std::string>& env = {});
  ~PtyTerminal();  // kills what is still running
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Reads the output until it holds text; false on timeout.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout = 10s);
  // Everything written to the terminal so far.
  const std::string& Output() const { return output_; }
  void Send(std::string_view bytes);
  // Sets the terminal's size, as a window resized by the user (the kernel
  // sends SIGWINCH), and forgets the output so far.
  void Resize(int rows, int cols);
  // The exit status once the command has ended (128 + the signal that
  // killed it); -1 on timeout.
  int WaitForExit(std::chrono::milliseconds timeout = 10s);
  // The peak resident memory of the command so far, in KiB (VmHWM).
  long PeakMemoryKib() const;

 private:
  bool ReadSome(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::string output_;
};

}  // namespace kelto::e2e
