#include "model/index_stamp.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "model/change_log.hpp"
#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/index_file.hpp"
#include "model/names_file.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

constexpr const char* kStampHeader = "keltoadr index stamp\n";
// The header, two lines of a name and four 20-digit numbers: anything
// longer is no stamp.
constexpr std::size_t kMaxStampBytes = 256;

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// A blank and a decimal number, advancing text past them; false when
// text does not begin so.
template <typename Number>
bool ReadField(std::string_view& text, Number& value) {
  if (!text.starts_with(' ')) return false;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
  if (ec != std::errc{}) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

std::optional<std::string> ReadStampFile() {
  sys::UniqueDescriptor file(open(DataFilePath(kStampFile).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) return std::nullopt;
  char bytes[kMaxStampBytes + 1];
  ssize_t done;
  while ((done = pread(file.Get(), bytes, sizeof bytes, 0)) < 0)
    if (errno != EINTR) return std::nullopt;
  if (static_cast<std::size_t>(done) > kMaxStampBytes) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(done));
}

// The stamp of names.ndx and names.dat as they are now, written whole;
// that stamp.
IndexStamp WriteStampFile() {
  struct stat index {
  }, names{};
  if (stat(DataFilePath(kIndexFile).c_str(), &index) != 0) ThrowFileFailure(kIndexFile, errno, "SaveIndex");
  if (stat(DataFilePath(kNamesFile).c_str(), &names) != 0) ThrowFileFailure(kNamesFile, errno, "SaveIndex");
  const IndexStamp stamp = StampOf(index, names);
  const std::string text = FormatIndexStamp(stamp);
  // Not flushed to disk: a stamp lost in a crash costs one full check, and
  // one that outlives names.ndx's rename describes a file no longer there.
  ReplaceWholeFile(
      kStampFile, index.st_mode & 0777, [&](int fd) { WriteAt(fd, text, 0, "SaveIndex"); }, "SaveIndex");
  return stamp;
}

}  // namespace

void AppendFileLine(std::string& out, const char* name, const FileStamp& file) {
  char line[128];
  std::snprintf(line, sizeof line, "%s %" PRIu64 " %" PRId64 " %" PRId64 " %" PRId64 "\n", name, file.Inode, file.Size,
                file.ModifiedNs, file.ChangedNs);
  out += line;
}

bool ReadFileLine(std::string_view& text, std::string_view name, FileStamp& file) {
  if (!text.starts_with(name)) return false;
  text.remove_prefix(name.size());
  if (!ReadField(text, file.Inode) || !ReadField(text, file.Size) || !ReadField(text, file.ModifiedNs) ||
      !ReadField(text, file.ChangedNs) || !text.starts_with('\n'))
    return false;
  text.remove_prefix(1);
  return true;
}

FileStamp FileStampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_ino), st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

IndexStamp StampOf(const struct stat& index, const struct stat& names) {
  return {FileStampOf(index), FileStampOf(names)};
}

std::string FormatIndexStamp(const IndexStamp& stamp) {
  std::string text = kStampHeader;
  AppendFileLine(text, kIndexFile, stamp.Index);
  AppendFileLine(text, kNamesFile, stamp.Names);
  return text;
}

std::optional<IndexStamp> ParseIndexStamp(std::string_view text) {
  IndexStamp stamp;
  std::string_view rest = text;
  if (!rest.starts_with(kStampHeader)) return std::nullopt;
  rest.remove_prefix(std::string_view(kStampHeader).size());
  if (!ReadFileLine(rest, kIndexFile, stamp.Index) || !ReadFileLine(rest, kNamesFile, stamp.Names)) return std::nullopt;
  // Signs, leading zeros and bytes to spare read back differently.
  if (FormatIndexStamp(stamp) != text) return std::nullopt;
  return stamp;
}

std::optional<IndexStamp> ReadIndexStamp() {
  std::optional<std::string> text = ReadStampFile();
  if (!text) return std::nullopt;
  return ParseIndexStamp(*text);
}

bool StampProvesCurrent(const struct stat& index, const struct stat& names) {
  std::optional<IndexStamp> saved = ReadIndexStamp();
  return saved && *saved == StampOf(index, names);
}

std::optional<ChangeLogPosition> SaveIndexFileStamped(const Index& index) {
  ReplaceIndexFile(index);
  try {
    return StartChangeLog(static_cast<std::int16_t>(index.size()), WriteStampFile());
  } catch (const sys::Failure&) {
    // A stamp or a log left behind would describe the old names.ndx.
    for (const char* side : {kStampFile, kChangeLogFile}) unlink(DataFilePath(side).c_str());
    return std::nullopt;
  }
}

}  // namespace kelto::model
