#include "text/background_task.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <system_error>

namespace kelto::background {

namespace {

// A new thread is queued where its maker runs, and the scheduler may leave
// it waiting there until the maker sleeps, which for work split in two is
// when the maker's half is done: nothing would run at once. Allowed only
// the other processors for a moment, it moves to one of them before it
// starts; then it may go anywhere again.
void MoveToAnotherProcessor(std::thread& thread) {
  const int here = sched_getcpu();
  cpu_set_t all;
  if (here < 0 || pthread_getaffinity_np(thread.native_handle(), sizeof all, &all) != 0) return;
  cpu_set_t others = all;
  CPU_CLR(here, &others);
  if (CPU_COUNT(&others) == 0) return;
  if (pthread_setaffinity_np(thread.native_handle(), sizeof others, &others) == 0)
    pthread_setaffinity_np(thread.native_handle(), sizeof all, &all);
}

// A thread for run with every signal blocked; an empty one when none starts.
std::thread Spawn(const std::function<void()>& run) {
  sigset_t every, before;
  sigfillset(&every);
  pthread_sigmask(SIG_SETMASK, &every, &before);  // a new thread starts with its maker's mask
  std::thread thread;
  try {
    thread = std::thread(run);
  } catch (const std::system_error&) {
    // No thread: the caller does the work itself.
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace

std::thread Start(std::function<void()> run) {
  std::thread thread = Spawn(run);
  if (thread.joinable()) MoveToAnotherProcessor(thread);
  return thread;
}

void LetGo(const std::function<void()>& run) {
  std::thread thread = Spawn(run);
  if (thread.joinable()) {
    thread.detach();
  } else {
    run();
  }
}

}  // namespace kelto::background
