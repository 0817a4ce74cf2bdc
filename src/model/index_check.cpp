#include "model/index_check.hpp"

#include <algorithm>
#include <memory>

#include "model/record_key.hpp"
#include "text/prefault.hpp"
#include "text/spin_wait.hpp"

namespace kelto::addr {

namespace {
constexpr std::size_t kNamesWidth = kFirstNameWidth + kLastNameWidth;  // the part of a record the check reads
}  // namespace

IndexCheck::IndexCheck(const NamesFile& names, bool threaded) : threaded_(threaded), records_(names.MapRecords()) {}

IndexCheck::~IndexCheck() {
  Ended();
  // Letting go of names.dat's pages takes a while (a quarter of a
  // millisecond at full size), which the start need not wait for.
  if (threaded_) background::LetGo([records = std::make_shared<MappedBytes>(std::move(records_))] {});
}

void IndexCheck::Reserved(IndexEntry* entries, std::size_t capacity) {
  entries_ = entries;  // seen by the threads, which start after this
  if (!threaded_ || followers_[0]) return;
  followers_[0] = std::make_unique<BackgroundTask<void>>([this, entries, capacity] {
    // While the first entries are parsed, the memory for all of them is
    // made present in one call: the parser, which waits for every page it
    // is first to write, then finds them there.
    PrefaultForWriting(entries, capacity * sizeof(IndexEntry));
    Follow();
  });
  for (std::size_t n = 1; n < kFollowers; ++n)
    followers_[n] = std::make_unique<BackgroundTask<void>>([this] { Follow(); });
}

void IndexCheck::Parsed(std::size_t count) {
  if (!threaded_) return CheckUpTo(count);
  ready_.store(count, std::memory_order_release);
  ready_.notify_all();  // every thread that has gone to sleep waiting
}

void IndexCheck::Ended() {
  if (!followers_[0]) return;
  const std::size_t ready = ready_.fetch_or(kFinal, std::memory_order_acq_rel);
  ready_.notify_all();
  CheckUpTo(ready);  // beside the thread, so that the end waits for one share at most
  for (auto& follower : followers_) {
    follower->Get();
    follower.reset();
  }
}

void IndexCheck::Follow() {
  for (std::size_t ready = 0; !(ready & kFinal) && !disagree_;) {
    // The next step comes within a fraction of a millisecond: looked for,
    // not slept for.
    const std::size_t seen = ready;
    if (!SpinUntil([&] { return ready_.load(std::memory_order_acquire) != seen; }))
      ready_.wait(seen, std::memory_order_acquire);
    ready = ready_.load(std::memory_order_acquire);
    CheckUpTo(ready & ~kFinal);
  }
}

void IndexCheck::CheckUpTo(std::size_t ready) {
  std::size_t from = taken_.load();
  while (from < ready && !disagree_) {
    const std::size_t to = std::min(from + kShare, ready);
    if (!taken_.compare_exchange_weak(from, to)) continue;  // from is now what the other took up to
    if (CheckRange(from, to)) {
      checked_ += to - from;
    } else {
      disagree_ = true;
    }
    from = taken_.load();
  }
}

bool IndexCheck::CheckRange(std::size_t from, std::size_t to) const {
  // The entries come in key order, their records anywhere in the file: the
  // record a few entries ahead is fetched while this one is checked, or
  // the waits for memory would cost more than the check itself.
  constexpr std::size_t kAhead = 8;
  const char* records = records_.Data();
  auto record = [&](std::size_t at) { return records + (entries_[at].RecordNo - 1) * kRecordSize; };
  bool agree = true;
  const bool whole = records_.Guarded([&] {
    for (std::size_t at = from; agree && at < to; ++at) {
      if (at + 2 * kAhead < to) __builtin_prefetch(&entries_[at + 2 * kAhead]);
      if (at + kAhead < to) {
        __builtin_prefetch(record(at + kAhead));
        __builtin_prefetch(record(at + kAhead) + kNamesWidth - 1);  // they may span two cache lines
      }
      agree = KeyFitsRecord(entries_[at].Key, record(at));
    }
  });
  // A names.dat cut shorter since it was opened cannot agree with its index.
  return agree && whole;
}

}  // namespace kelto::addr
