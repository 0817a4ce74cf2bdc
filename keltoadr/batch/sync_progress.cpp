#include "keltoadr/batch/sync_progress.hpp"

#include <string>

namespace kelto::keltoadr::batch {

SyncProgress::SyncProgress(std::ostream* terminal) : terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

SyncProgress::~SyncProgress() { End(); }

void SyncProgress::Show(int fetched, int sent, int merged) {
  if (!terminal_) return;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  // Cards moved either way a second, from the start: a rate that settles
  // rather than one that jumps with each batch.
  const long rate = elapsed.count() > 0 ? static_cast<long>((fetched + sent) / elapsed.count()) : 0;
  std::string line = "fetched " + std::to_string(fetched) + ", sent " + std::to_string(sent) + ", merged " +
                     std::to_string(merged) + ": " + std::to_string(rate) + " cards a second";
  // A shorter line than the last leaves none of the last's tail behind.
  const std::size_t width = line.size();
  if (width < width_) line.append(width_ - width, ' ');
  width_ = width;
  *terminal_ << '\r' << line << std::flush;
}

void SyncProgress::End() {
  if (!terminal_ || width_ == 0) return;
  *terminal_ << '\n' << std::flush;
  width_ = 0;
}

}  // namespace kelto::keltoadr::batch
