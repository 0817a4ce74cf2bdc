#pragma once
// names.dat in the current directory: the records back to back in their
// 82-byte form. Every failure of a file operation throws kelto::sys::Failure with
// the message for its errno (model/file_io.hpp).

#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "model/address_record.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

inline constexpr const char* kNamesFile = "names.dat";

// names.dat, open for reading and writing. Move-only; closes itself.
class NamesFile {
 public:
  NamesFile() = default;  // closed

  // Opens names.dat in the current directory, creating it empty when missing.
  // Anything but a regular file there (a FIFO, a device, a directory) is
  // refused at once with "names.dat is not a regular file".
  static NamesFile Open();
  // Opens names.dat for reading only and never creates it: a missing file is
  // an empty database (closed, no records); anything but a regular file is
  // refused as Open refuses it. Of its records only the first limit are seen.
  static NamesFile OpenReadOnly(std::int16_t limit = kMaxRecords);
  bool IsOpen() const { return static_cast<bool>(fd_); }
  void Close();

  // Whole records in the file (a partial last record is not counted), at
  // most kMaxRecords: record numbers are 16-bit.
  std::int16_t RecordCount() const { return count_; }

  // Record n (1 to RecordCount). Its RecordNo is n whatever the file stores
  // there, so a record damaged or copied from elsewhere is always written
  // back to its own slot. Outside the file: Failure "Bad record number".
  AddressRecord Read(int n) const;
  // Records 1 to RecordCount in one read, each with RecordNo its position.
  std::vector<AddressRecord> ReadAll() const;
  // Calls visit(n, bytes) for records 1 to RecordCount in order, reading a
  // block of records at a time: the whole file is never in memory. A
  // template, since the load check visits every record of the file.
  template <typename Visit>
  void Scan(Visit&& visit) const {
    std::vector<RecordBytes> block(kScanBlock);
    for (int first = 1; first <= count_; first += static_cast<int>(kScanBlock)) {
      const int read = ReadBlock(first, block);
      for (int i = 0; i < read; ++i) visit(first + i, block[static_cast<std::size_t>(i)]);
    }
  }
  // From here on slot n reads as bytes, whatever the file holds there: a
  // reader that writes nothing sees the records that a change cut off will
  // get back (one for a record's write, several for an import's merges).
  void ReadSlotAs(int n, const RecordBytes& bytes) { shown_.emplace_back(n, bytes); }
  // fstat of the open file.
  struct stat Stat() const;
  // The 82 bytes of record n (1 to RecordCount) as they are on disk.
  RecordBytes Bytes(int n) const;
  // record in its 82-byte form as slot n stores it, with RecordNo n.
  static RecordBytes Encoded(int n, const AddressRecord& record);

  // Writes record n (1 to RecordCount + 1; the latter appends, over a
  // partial last record if there is one) with RecordNo n, and returns only
  // once it is on disk. Any other n, including an append that would need
  // record kMaxRecords + 1, writes nothing and throws "Bad record number".
  // An append that fails cuts the file back to the length it had before.
  void Write(int n, const AddressRecord& record);
  // Writes bytes over record n (1 to RecordCount), as they are, and returns
  // only once they are on disk; anything else is "Bad record number".
  void Overwrite(int n, const RecordBytes& bytes);
  // Appends records as RecordCount + 1 onwards (over a partial last record),
  // a block at a time, each with RecordNo its position, and returns only
  // once they are on disk. Records that would pass kMaxRecords: nothing
  // written, "Bad record number". A failed write may leave part of them in
  // the file; RecordCount then stays as it was.
  void Append(const std::deque<RecordBytes>& records);

 private:
  static constexpr std::size_t kScanBlock = 512;
  // Reads records first onwards into block, as many as it holds or the
  // file has; how many.
  int ReadBlock(int first, std::vector<RecordBytes>& block) const;
  // bytes at slot n, flushed.
  void Put(int n, const RecordBytes& bytes);

  explicit NamesFile(int fd, std::int16_t count) : fd_(fd), count_(count) {}

  sys::UniqueDescriptor fd_;
  std::int16_t count_ = 0;
  std::vector<std::pair<int, RecordBytes>> shown_;  // by ReadSlotAs, one per slot
};

}  // namespace kelto::model
