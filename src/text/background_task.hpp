#pragma once
// Work handed to a thread of its own while the caller goes on, its result
// (or what it threw) collected with Get, which waits for it. The thread
// runs with every signal blocked: the programs' signal handlers, and the
// calls a signal is meant to interrupt, are all on the main thread. Where
// no thread can be had, or the caller says the work is too small to be
// worth one, the work runs in Get, on the caller's thread. Get looks for
// the end of the work a short while before it sleeps (text/spin_wait.hpp):
// the tasks are start-up work, nearly done when asked for. Destroyed
// without Get, a task waits for its thread, so work never outlives what it
// refers to; work left for Get is then not done at all.

#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include "text/spin_wait.hpp"

namespace kelto {

namespace background {
// Starts run on a thread with every signal blocked, on another processor
// than the caller's where there is one; an empty thread when none starts.
std::thread Start(std::function<void()> run);
// Runs run on a thread nobody waits for, with every signal blocked: for
// letting go of what run owns (a mapping, memory) while the caller goes
// on. Where no thread can be had, run runs at once.
void LetGo(const std::function<void()>& run);
}  // namespace background

template <typename Result>
class BackgroundTask {
 public:
  template <typename Work>
  explicit BackgroundTask(Work work, bool worthAThread = true) : task_(std::move(work)), result_(task_.get_future()) {
    if (worthAThread) thread_ = background::Start([this] {
        task_();
        finished_.store(true, std::memory_order_release);
      });
  }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  ~BackgroundTask() {
    if (thread_.joinable()) thread_.join();
  }

  Result Get() {
    if (thread_.joinable()) {
      // Once the work is done, all the thread has left is its own exit,
      // which nobody needs to wait for.
      if (SpinUntil([this] { return finished_.load(std::memory_order_acquire); })) {
        thread_.detach();
      } else {
        thread_.join();
      }
    } else {
      task_();
    }
    return result_.get();
  }

 private:
  std::packaged_task<Result()> task_;
  std::future<Result> result_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace kelto
