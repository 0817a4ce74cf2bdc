#pragma once
// The line a sync shows while it runs on a terminal: the cards fetched,
// sent and merged so far and the rate, each time written over the last in
// place, and ended before the summary (or a failure's message) so that
// what it reached stays on the screen. Given no terminal it shows nothing.

#include <chrono>
#include <cstddef>
#include <ostream>

namespace kelto::keltoadr::batch {

class SyncProgress {
 public:
  // terminal: where the line goes; nothing shows no line.
  explicit SyncProgress(std::ostream* terminal);
  ~SyncProgress();  // ends a line shown
  SyncProgress(const SyncProgress&) = delete;
  SyncProgress& operator=(const SyncProgress&) = delete;

  void Show(int fetched, int sent, int merged);
  void End();

 private:
  std::ostream* terminal_;
  std::chrono::steady_clock::time_point start_;
  std::size_t width_ = 0;  // of the line on the screen; 0 when none is
};

}  // namespace kelto::keltoadr::batch
