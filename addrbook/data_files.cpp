/*
 * Keeps address records at fixed offsets in one file and the sorted index as text lines in
 * another. Record numbers start at 1, and count_, taken from the file size on opening, bounds
 * reads and grows when Write appends. ReplaceIndexFile puts index text on disk, and ReadIndexFile
 * returns it for ParseIndexFile to check against a record count. The calls that report an error
 * throw Failure naming the operation.
 */
#include "addrbook/data_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <unordered_set>
#include <utility>

#include "console/failure.hpp"

namespace kelto::addr {

namespace {

constexpr const char* kIndexTemp = "names.ndx.new";
constexpr auto kRecordSize64 = static_cast<off_t>(kRecordSize);

// Record 1 starts at byte 0, and with 82-byte records record 3 starts at 164.
off_t RecordOffset(int n) { return static_cast<off_t>(n - 1) * kRecordSize64; }

// pwrite until all of data is written, retrying interrupted and short writes.
void WriteAt(int fd, std::string_view data, off_t offset, const char* operation) {
  while (!data.empty()) {
    ssize_t done = pwrite(fd, data.data(), data.size(), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, operation);
    }
    data.remove_prefix(static_cast<std::size_t>(done));
    offset += done;
  }
}

// pread of exactly size bytes; a file that ends early is a failure.
void ReadAt(int fd, char* out, std::size_t size, off_t offset, const char* operation) {
  while (size > 0) {
    ssize_t done = pread(fd, out, size, offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, operation);
    }
    // pread returns 0 at the end of the file; without this throw size would stay the same and the
    // loop would never end.
    if (done == 0) throw Failure("Input past end", operation);
    out += done;
    size -= static_cast<std::size_t>(done);
    offset += done;
  }
}

// Closes a descriptor when it leaves scope, unless released.
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) close(fd);
  }
  // Leaves -1 behind, so the destructor does not close a descriptor that now belongs to someone
  // else.
  int Release() { return std::exchange(fd, -1); }
};

// The whole text must be one number: "-5" gives -5, while "12x", " 7" and "40000" give nothing.
std::optional<std::int16_t> ParseRecordNo(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// The next line of text (without its LF), advancing text past it; nothing
// once text is used up.
std::optional<std::string_view> NextLine(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  std::size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  // A last line without LF uses up the rest: "a\nb" gives "a", then "b", then nothing. Adding 1 to
  // npos would wrap to 0, and text would never advance.
  text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  return line;
}

// The rename of the index lasts through a crash only once its directory is flushed too. EINVAL
// passes because some file systems cannot sync a directory.
void SyncDirectory(const char* operation) {
  FdGuard dir{open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) ThrowFileFailure(errno, operation);
  if (fsync(dir.fd) != 0 && errno != EINVAL) ThrowFileFailure(errno, operation);
}

void WriteTempIndex(std::string_view contents) {
  FdGuard temp{open(kIndexTemp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (temp.fd < 0) ThrowFileFailure(errno, "SaveIndex");
  WriteAt(temp.fd, contents, 0, "SaveIndex");
  // Flushed before the caller renames, so names.ndx never comes to name contents that are not yet
  // on disk.
  if (fsync(temp.fd) != 0) ThrowFileFailure(errno, "SaveIndex");
  // Released first so the guard cannot close the same number twice; the result is checked because
  // close can report a late write error.
  if (close(temp.Release()) != 0) ThrowFileFailure(errno, "SaveIndex");
}

}  // namespace

std::string FileFailureMessage(int err) {
  switch (err) {
    case ENOENT:
      return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    default:
      return "Device I/O error";
  }
}

void ThrowFileFailure(int err, std::string operation) { throw Failure(FileFailureMessage(err), std::move(operation)); }

// ----- names.dat -----

NamesFile::~NamesFile() { Close(); }

NamesFile::NamesFile(NamesFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), count_(std::exchange(other.count_, 0)) {}

NamesFile& NamesFile::operator=(NamesFile&& other) noexcept {
  // Without this test, moving a file onto itself would close the descriptor it should keep.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

NamesFile NamesFile::Open() {
  FdGuard file{open(kNamesFile, O_RDWR | O_CREAT | O_CLOEXEC, 0666)};
  if (file.fd < 0) ThrowFileFailure(errno, "OpenDatabase");
  struct stat st {};
  if (fstat(file.fd, &st) != 0) ThrowFileFailure(errno, "OpenDatabase");
  // The division drops a partial record: 200 bytes make 2 records, with 36 bytes left over. The
  // cap keeps the cast below within 16 bits.
  auto records = std::min<off_t>(st.st_size / kRecordSize64, kMaxRecords);
  return NamesFile(file.Release(), static_cast<std::int16_t>(records));
}

void NamesFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  count_ = 0;
}

AddressRecord NamesFile::Read(int n) const {
  // A closed file has count_ 0, so every n is refused before fd_ is used.
  if (n < 1 || n > count_) throw Failure("Bad record number", "ReadRecord");
  RecordBytes bytes;
  ReadAt(fd_, bytes.data(), bytes.size(), RecordOffset(n), "ReadRecord");
  AddressRecord record = DecodeRecord(bytes);
  record.RecordNo = static_cast<std::int16_t>(n);
  return record;
}

std::vector<AddressRecord> NamesFile::ReadAll() const {
  std::string bytes(static_cast<std::size_t>(count_) * kRecordSize, '\0');
  // With no records the size is 0, and ReadAt returns without touching the file.
  ReadAt(fd_, bytes.data(), bytes.size(), 0, "ReadRecord");
  std::vector<AddressRecord> records;
  records.reserve(static_cast<std::size_t>(count_));
  RecordBytes one;
  for (int n = 1; n <= count_; ++n) {
    std::copy_n(bytes.data() + RecordOffset(n), kRecordSize, one.data());
    records.push_back(DecodeRecord(one));
    records.back().RecordNo = static_cast<std::int16_t>(n);
  }
  return records;
}

void NamesFile::Write(int n, const AddressRecord& record) {
  // With count_ at 5, n may be 1 to 6, so an append never leaves a gap of unwritten records.
  if (n < 1 || n > count_ + 1 || n > kMaxRecords) throw Failure("Bad record number", "WriteRecord");
  AddressRecord stored = record;
  stored.RecordNo = static_cast<std::int16_t>(n);
  RecordBytes bytes = EncodeRecord(stored);
  WriteAt(fd_, std::string_view(bytes.data(), bytes.size()), RecordOffset(n), "WriteRecord");
  if (fdatasync(fd_) != 0) ThrowFileFailure(errno, "WriteRecord");
  // Raised only after the flush succeeds, so a failed append leaves the count as it was and the
  // same number can be tried again.
  if (n > count_) count_ = static_cast<std::int16_t>(n);
}

// ----- names.ndx -----

std::string FormatIndexLine(const IndexEntry& entry) {
  std::string line = "\"";
  line.append(KeyText(entry)).append("\",").append(std::to_string(entry.RecordNo)).append("\r\n");
  return line;
}

std::string FormatIndexFile(const Index& index) {
  std::string text;
  text.reserve(index.size() * 40);
  for (const IndexEntry& entry : index) text += FormatIndexLine(entry);
  return text;
}

std::optional<IndexEntry> ParseIndexLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t comma = line.rfind(',');
  // The opening quote at 0 and the closing one right before the comma
  // must be two different quotes.
  if (line.empty() || line.front() != '"' || comma == std::string_view::npos || comma < 2) return std::nullopt;
  if (line[comma - 1] != '"') return std::nullopt;
  // For "A,B",12 the last comma is at 5, so the key is the 3 characters from position 1.
  std::string_view key = line.substr(1, comma - 2);
  if (key.size() > kKeyWidth) return std::nullopt;
  auto recordNo = ParseRecordNo(line.substr(comma + 1));
  if (!recordNo) return std::nullopt;
  return MakeEntry(key, *recordNo);
}

ParsedIndex ParseIndexFile(std::string_view contents, std::int16_t recordCount) {
  const auto count = static_cast<std::size_t>(std::max<std::int16_t>(recordCount, 0));
  Index entries;
  entries.reserve(count);
  std::vector<bool> seen(count + 1, false);
  while (entries.size() < count) {
    auto line = NextLine(contents);
    if (!line) return {{}, "Input past end"};
    auto entry = ParseIndexLine(*line);
    if (!entry) return {{}, "Bad index line"};
    auto no = static_cast<std::size_t>(entry->RecordNo);
    // The signed test comes first because a negative number turns into a huge size_t; seen is
    // indexed only after both tests pass.
    if (entry->RecordNo < 1 || no > count) return {{}, "Bad record number"};
    if (seen[no]) return {{}, "Record number twice"};
    seen[no] = true;
    entries.push_back(std::move(*entry));
  }
  // There are count entries with distinct numbers from 1 to count, so each record has exactly one
  // entry.
  return {std::move(entries), {}};
}

std::optional<std::string> ReadIndexFile() {
  FdGuard file{open(kIndexFile, O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    // A missing file is an ordinary answer for the caller to act on; other errors throw.
    if (errno == ENOENT) return std::nullopt;
    ThrowFileFailure(errno, "LoadIndex");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t done = read(file.fd, buffer, sizeof buffer);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, "LoadIndex");
    }
    if (done == 0) return text;
    text.append(buffer, static_cast<std::size_t>(done));
  }
}

void ReplaceIndexFile(std::string_view contents) {
  try {
    WriteTempIndex(contents);
    if (rename(kIndexTemp, kIndexFile) != 0) ThrowFileFailure(errno, "SaveIndex");
  } catch (const Failure&) {
    // Until the rename succeeds names.ndx keeps its old contents, so only the temporary file needs
    // removing.
    unlink(kIndexTemp);
    throw;
  }
  // Outside the try because the temporary name is gone by now; a failure here is still thrown,
  // though the new index is already in place.
  SyncDirectory("SaveIndex");
}

}  // namespace kelto::addr
