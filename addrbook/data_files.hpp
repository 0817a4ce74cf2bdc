#pragma once
// The two files of the database in the current directory: names.dat, the
// records back to back in their 82-byte form, and names.ndx, the saved index
// as text lines. Model code: no screen. Every failure of a file operation
// throws kelto::Failure with the system's message for its errno.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addrbook/address_record.hpp"
#include "addrbook/index.hpp"

namespace kelto::addr {

inline constexpr const char* kNamesFile = "names.dat";
inline constexpr const char* kIndexFile = "names.ndx";

// ENOENT "File not found"; EACCES, EPERM, EROFS "Permission denied"; ENOSPC,
// EDQUOT "Disk full"; EMFILE, ENFILE "Too many files"; else "Device I/O error".
std::string FileFailureMessage(int err);
[[noreturn]] void ThrowFileFailure(int err, std::string operation);

// names.dat, open for reading and writing. Move-only; closes itself.
class NamesFile {
 public:
  NamesFile() = default;  // closed
  ~NamesFile();
  NamesFile(NamesFile&& other) noexcept;
  NamesFile& operator=(NamesFile&& other) noexcept;
  NamesFile(const NamesFile&) = delete;
  NamesFile& operator=(const NamesFile&) = delete;

  // Opens names.dat in the current directory, creating it empty when missing.
  static NamesFile Open();
  bool IsOpen() const { return fd_ >= 0; }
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
  // block of records at a time.
  void Scan(const std::function<void(int, const RecordBytes&)>& visit) const;

  // Writes record n (1 to RecordCount + 1; the latter appends, over a
  // partial last record if there is one) with RecordNo n, and returns only
  // once it is on disk. Any other n, including an append that would need
  // record kMaxRecords + 1, writes nothing and throws "Bad record number".
  void Write(int n, const AddressRecord& record);

 private:
  explicit NamesFile(int fd, std::int16_t count) : fd_(fd), count_(count) {}

  int fd_ = -1;
  std::int16_t count_ = 0;
};

// ----- names.ndx -----

// One line: a double quote, the key without trailing spaces, a double quote,
// a comma, RecordNo in decimal, CR LF.
std::string FormatIndexLine(const IndexEntry& entry);
void AppendIndexLine(std::string& out, const IndexEntry& entry);
// The lines of the entries back to back: the whole file.
std::string FormatIndexFile(const Index& index);

// One line without its LF (a trailing CR is ignored). The key is everything
// between the first double quote, which opens the line, and the last double
// quote before the last comma, which must close it; so names holding quotes
// or commas read back as written. The number is an optional minus and
// digits in 16-bit range. Anything else, or a key over kKeyWidth: nothing.
std::optional<IndexEntry> ParseIndexLine(std::string_view line);

// The first recordCount lines of a names.ndx as an index; further lines are
// ignored. Problem is empty when the file can be trusted, otherwise it says
// why not: too few lines, a line that does not parse, a record number
// outside 1 to recordCount, or one that appears twice.
struct ParsedIndex {
  Index Entries;
  std::string Problem;
};
ParsedIndex ParseIndexFile(std::string_view contents, std::int16_t recordCount);

// Takes the lines of a names.ndx one at a time and judges them as
// ParseIndexFile does; Line returns false once no more lines are wanted.
class IndexParser {
 public:
  explicit IndexParser(std::int16_t recordCount);
  bool Line(std::string_view line);
  ParsedIndex Finish();

 private:
  bool Done() const { return !problem_.empty() || entries_.size() == count_; }
  bool Fail(std::string problem);

  std::size_t count_;
  std::vector<bool> seen_;
  Index entries_;
  std::string problem_;
};

// The first recordCount lines of names.ndx judged as ParseIndexFile does,
// read a block at a time; nothing when the file does not exist.
std::optional<ParsedIndex> ReadIndexFile(std::int16_t recordCount);
// Replaces names.ndx with the lines of index without ever leaving a cut
// file: written to a temporary file beside it, flushed to disk, renamed
// over it.
void ReplaceIndexFile(const Index& index);

}  // namespace kelto::addr
