#pragma once
// The load check: every entry of names.ndx must hold a key its record can
// have (model/record_key.hpp). It follows the parser of names.ndx and
// checks the entries as they come, against names.dat held in memory, so
// that at full size the check is done almost as soon as the parse.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

#include "model/index_file.hpp"
#include "model/names_file.hpp"
#include "text/background_task.hpp"

namespace kelto::addr {

class IndexCheck : public ParseFollower {
 public:
  // Checks against the records of names (open, RecordCount above 0). When
  // threaded, threads of its own, started at Reserved, check the entries
  // as they are parsed, and at Ended the parser's thread helps them with
  // what is left; otherwise the entries are checked at each Parsed.
  IndexCheck(const NamesFile& names, bool threaded);
  ~IndexCheck() override;
  IndexCheck(const IndexCheck&) = delete;
  IndexCheck& operator=(const IndexCheck&) = delete;

  void Reserved(IndexEntry* entries, std::size_t capacity) override;
  void Parsed(std::size_t count) override;
  void Ended() override;
  // After Ended: whether there were count entries and each fits its record.
  // The entries' record numbers must have been known to be 1 to
  // RecordCount when they were handed over.
  bool Agrees(std::size_t count) const { return !disagree_ && checked_ == count; }

 private:
  // Set in ready_ by Ended: no more entries will come.
  static constexpr std::size_t kFinal = std::size_t{1} << (8 * sizeof(std::size_t) - 1);
  // The entries either thread takes on at a time.
  static constexpr std::size_t kShare = 512;
  // The threads that follow the parser: reading the entries the parser has
  // just written costs more than parsing them, so it takes two to keep up.
  static constexpr std::size_t kFollowers = 2;

  void Follow();
  // Checks shares of the first ready entries until none is left to take.
  void CheckUpTo(std::size_t ready);
  bool CheckRange(std::size_t from, std::size_t to) const;

  bool threaded_;
  MappedBytes records_;
  const IndexEntry* entries_ = nullptr;  // set at Reserved, before any thread starts
  // How many entries are parsed, with kFinal once they all are; the thread
  // checks up to it and waits for it to grow.
  std::atomic<std::size_t> ready_{0};
  std::atomic<std::size_t> taken_{0};    // the entries before it are another's to check
  std::atomic<std::size_t> checked_{0};  // and found to fit
  std::atomic<bool> disagree_{false};
  std::array<std::unique_ptr<BackgroundTask<void>>, kFollowers> followers_;
};

}  // namespace kelto::addr
