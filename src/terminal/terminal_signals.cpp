/*
 * Turns signals into flags polled by ordinary code, with a pipe to wake a sleeping poll. Install
 * must come first: until then the pipe's descriptors are -1.
 */
#include "terminal/terminal_signals.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kelto::terminal::signals {
namespace {

volatile sig_atomic_t gQuit = 0;
volatile sig_atomic_t gResized = 0;
int gWake[2] = {-1, -1};

// The flag is set before the byte is written, so whoever the pipe wakes finds it; errno is
// restored for the code interrupted.
void Wake(volatile sig_atomic_t& flag, const char* byte) {
  flag = 1;
  int saved = errno;
  [[maybe_unused]] auto r = ::write(gWake[1], byte, 1);
  errno = saved;
}

void OnQuit(int) { Wake(gQuit, "q"); }

void OnResize(int) { Wake(gResized, "r"); }

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void Install() {
  // Non-blocking, so Drain stops at an empty pipe and a handler never hangs on a full one.
  if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) Handle(sig, OnQuit);
  Handle(SIGWINCH, OnResize);
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

int WakeDescriptor() { return gWake[0]; }

void Drain() {
  char buf[64];
  while (::read(gWake[0], buf, sizeof buf) > 0) {
  }
}

bool QuitRequested() { return gQuit != 0; }

void RequestQuit() { OnQuit(SIGINT); }

bool TakeResize() {
  if (!gResized) return false;
  gResized = 0;
  return true;
}

}  // namespace kelto::terminal::signals
