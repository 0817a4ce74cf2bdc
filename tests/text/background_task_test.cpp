/*
 * Checks a task that runs a callable on a thread of its own or inside Get, through what the
 * callable itself sees or sets: its thread id, its signal mask, a flag. Get gives back the
 * callable's result or throws its exception in the caller, and the destructor waits for work
 * nobody asked about.
 */
#include "text/background_task.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace kelto {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundTask, GivesTheResultOrTheFailureOfItsWorkOnEitherThread) {
  for (bool ownThread : {true, false}) {
    SCOPED_TRACE(ownThread ? "on a thread of its own" : "in Get");
    const auto caller = std::this_thread::get_id();
    BackgroundTask<bool> where([&] { return std::this_thread::get_id() != caller; }, ownThread);
    EXPECT_EQ(where.Get(), ownThread);
    BackgroundTask<int> failing([]() -> int { throw std::runtime_error("cannot"); }, ownThread);
    EXPECT_THROW(failing.Get(), std::runtime_error);
  }
}

// Signals must keep reaching the main thread, whose handlers expect them.
TEST(BackgroundTask, RunsWithEverySignalBlockedAndLeavesTheCallersMaskAlone) {
  sigset_t before;
  // With a null new set pthread_sigmask only reads the mask, so SIG_SETMASK changes nothing here.
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  BackgroundTask<bool> blocked([] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGXFSZ})
      if (sigismember(&mask, signal) != 1) return false;
    return true;
  });
  EXPECT_TRUE(blocked.Get());
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, SIGINT), sigismember(&before, SIGINT));
  EXPECT_EQ(sigismember(&after, SIGWINCH), sigismember(&before, SIGWINCH));
}

TEST(BackgroundTask, DroppedUnaskedItStillWaitsForItsWork) {
  std::atomic<bool> done = false;
  {
    // The work writes to done by reference, so done is declared outside the block and outlives the
    // task. The sleep gives a destructor that did not wait time to leave done false.
    BackgroundTask<int> task([&] {
      std::this_thread::sleep_for(30ms);
      done = true;
      return 0;
    });
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace kelto
