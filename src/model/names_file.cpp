/*
 * Keeps fixed-size records in one file, addressed by numbers that start at 1, through a single
 * descriptor and a cached count. Opening works the count out from the file's length; from then on
 * the bounds checks use count_, not the file. Single records are written through Put and whole
 * batches by Append, and in both cases count_ grows only after the flush has succeeded. Record
 * reads put the bytes held in shown_ in place of what the file has for those slots, while Stat and
 * the writes deal with the file alone.
 */
#include "model/names_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

constexpr auto kRecordSize64 = static_cast<off_t>(kRecordSize);

// Record 1 lies at offset 0 and record 3 at 2 * 82 = 164. The widening to off_t comes before the
// multiplication, so the product is not computed in int.
off_t RecordOffset(int n) { return static_cast<off_t>(n - 1) * kRecordSize64; }

// The whole records of the open file, at most limit.
std::int16_t CountRecords(int fd, std::int16_t limit) {
  struct stat st {};
  if (fstat(fd, &st) != 0) ThrowFileFailure(errno, "OpenDatabase");
  // The division drops a partial last record: 200 bytes count as 2 records. A negative limit
  // becomes 0, so the count is never below zero.
  return static_cast<std::int16_t>(
      std::min<off_t>({st.st_size / kRecordSize64, kMaxRecords, std::max<off_t>(limit, 0)}));
}

// After a failed append; the write's own failure is the one to report.
void CutBack(int fd, off_t length) {
  if (ftruncate(fd, length) != 0) return;
}

}  // namespace

// ----- names.dat -----

NamesFile NamesFile::Open() {
  sys::UniqueDescriptor file = OpenDataFile(kNamesFile, O_RDWR | O_CREAT, "OpenDatabase");
  const std::int16_t count = CountRecords(file.Get(), kMaxRecords);
  // The count is taken before Release, so the descriptor still has an owner that closes it if
  // CountRecords throws.
  return NamesFile(file.Release(), count);
}

NamesFile NamesFile::OpenReadOnly(std::int16_t limit) {
  sys::UniqueDescriptor file = OpenDataFile(kNamesFile, O_RDONLY, "OpenDatabase");
  if (!file) return NamesFile();
  const std::int16_t count = CountRecords(file.Get(), limit);
  return NamesFile(file.Release(), count);
}

void NamesFile::Close() {
  fd_.Reset();
  // With a count of 0, Read, Bytes and Overwrite refuse every number and Scan visits nothing.
  count_ = 0;
}

AddressRecord NamesFile::Read(int n) const {
  if (n < 1 || n > count_) throw sys::Failure("Bad record number", "ReadRecord");
  AddressRecord record = DecodeRecord(Bytes(n));
  record.RecordNo = static_cast<std::int16_t>(n);
  return record;
}

int NamesFile::ReadBlock(int first, std::vector<RecordBytes>& block) const {
  static_assert(sizeof(RecordBytes) == kRecordSize, "records lie back to back in a block as in the file");
  // The last block is usually short: of 1000 records, the block of 512 starting at 513 gets 1000 -
  // 513 + 1 = 488. Elements past n keep whatever an earlier call left there, so the caller must
  // stop at the returned number.
  const int n = std::min(static_cast<int>(block.size()), count_ - first + 1);
  ReadAt(fd_.Get(), reinterpret_cast<char*>(block.data()), static_cast<std::size_t>(n) * kRecordSize,
         RecordOffset(first), "ReadRecord");
  // Laid over the block after the read, which would otherwise overwrite it: slot 600 in a block
  // starting at 513 goes to element 87. The last entry for a slot wins here but the first one in
  // Bytes, hence the rule of one entry per slot.
  for (const auto& [slot, bytes] : shown_)
    if (slot >= first && slot < first + n) block[static_cast<std::size_t>(slot - first)] = bytes;
  return n;
}

RecordBytes NamesFile::Bytes(int n) const {
  if (n < 1 || n > count_) throw sys::Failure("Bad record number", "ReadRecord");
  for (const auto& [slot, shown] : shown_)
    if (slot == n) return shown;
  RecordBytes bytes;
  ReadAt(fd_.Get(), bytes.data(), bytes.size(), RecordOffset(n), "ReadRecord");
  return bytes;
}

RecordBytes NamesFile::Encoded(int n, const AddressRecord& record) {
  AddressRecord stored = record;
  stored.RecordNo = static_cast<std::int16_t>(n);
  return EncodeRecord(stored);
}

struct stat NamesFile::Stat() const {
  struct stat st {};
  if (fstat(fd_.Get(), &st) != 0) ThrowFileFailure(errno, "OpenDatabase");
  return st;
}

std::vector<AddressRecord> NamesFile::ReadAll() const {
  std::vector<AddressRecord> records;
  records.reserve(static_cast<std::size_t>(count_));
  Scan([&](int n, const RecordBytes& bytes) {
    records.push_back(DecodeRecord(bytes));
    records.back().RecordNo = static_cast<std::int16_t>(n);
  });
  return records;
}

void NamesFile::Write(int n, const AddressRecord& record) {
  if (n < 1 || n > count_ + 1 || n > kMaxRecords) throw sys::Failure("Bad record number", "WriteRecord");
  struct stat st {};
  // The length is needed before anything is written, because CutBack returns the file to it. For
  // an overwrite fstat is skipped and st stays zero, so the cut below must keep its n > count_
  // test or it would empty the file.
  if (n > count_ && fstat(fd_.Get(), &st) != 0) ThrowFileFailure(errno, "WriteRecord");
  try {
    Put(n, Encoded(n, record));
  } catch (const sys::Failure&) {
    // An append that failed part way must leave no fragment behind the last
    // record, where the next start would find it.
    if (n > count_) CutBack(fd_.Get(), st.st_size);
    throw;
  }
  if (n > count_) count_ = static_cast<std::int16_t>(n);
}

void NamesFile::Overwrite(int n, const RecordBytes& bytes) {
  if (n < 1 || n > count_) throw sys::Failure("Bad record number", "WriteRecord");
  Put(n, bytes);
}

void NamesFile::Put(int n, const RecordBytes& bytes) {
  WriteAt(fd_.Get(), std::string_view(bytes.data(), bytes.size()), RecordOffset(n), "WriteRecord");
  // fdatasync also flushes a changed file length, which an append needs for its record to be found
  // again.
  if (fdatasync(fd_.Get()) != 0) ThrowFileFailure(errno, "WriteRecord");
}

void NamesFile::Append(const std::deque<RecordBytes>& records) {
  if (records.empty()) return;
  // count_ never exceeds kMaxRecords, so the difference cannot be negative and wrap in the cast.
  if (records.size() > static_cast<std::size_t>(kMaxRecords - count_))
    throw sys::Failure("Bad record number", "WriteRecord");
  std::string block;
  block.reserve(kScanBlock * kRecordSize);
  int n = count_;
  for (auto record = records.begin(); record != records.end();) {
    const off_t at = RecordOffset(n + 1);
    block.clear();
    // The capacity is the limit of a batch. reserve asks for 512 * 82 = 41984 bytes and may grant
    // more, so a batch may exceed kScanBlock records; offsets still fit, as each batch takes its
    // own from n.
    for (; record != records.end() && block.size() < block.capacity(); ++record) {
      RecordBytes one = *record;
      ++n;  // each record's RecordNo is its position
      // RecordNo fills the last two bytes, low byte first: 300 (0x012C) is stored as 0x2C, 0x01.
      one[kRecordSize - 2] = static_cast<char>(n & 0xFF);
      one[kRecordSize - 1] = static_cast<char>((n >> 8) & 0xFF);
      block.append(one.data(), one.size());
    }
    WriteAt(fd_.Get(), block, at, "WriteRecord");
  }
  if (fdatasync(fd_.Get()) != 0) ThrowFileFailure(errno, "WriteRecord");
  // Reached only after every block is written and flushed. After a failure count_ is unchanged, so
  // the next append starts at the same offset again.
  count_ = static_cast<std::int16_t>(n);
}

}  // namespace kelto::model
