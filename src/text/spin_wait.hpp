#pragma once
// Waiting a short while for another thread without going to sleep. On a
// virtual machine a thread that sleeps may leave its processor idle, and
// waking it then takes longer (over 0.1 ms here) than the start-up's
// threads usually have left to wait: a thread that knows the wait is short
// keeps looking, giving its processor up between looks, and sleeps only
// when the wait turns out long.

#include <chrono>
#include <thread>

namespace kelto {

// How long a short wait looks before it sleeps.
inline constexpr std::chrono::milliseconds kShortWait{5};

// Looks at done() until it holds or kShortWait has passed; whether it holds.
template <typename Done>
bool SpinUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + kShortWait;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace kelto
