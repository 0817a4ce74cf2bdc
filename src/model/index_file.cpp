#include "model/index_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <utility>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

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
  text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  return line;
}

// The permissions the new names.ndx gets: those of the file it replaces,
// or for a first one what the umask leaves of 0666, as open would give.
mode_t IndexMode() {
  struct stat st {};
  if (stat(DataFilePath(kIndexFile).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The lines of the index written a block at a time to the open file.
void WriteIndexLines(int fd, const Index& index) {
  constexpr std::size_t kBlock = 65536;
  std::string block;
  block.reserve(kBlock + 64);
  off_t offset = 0;
  auto flush = [&] {
    WriteAt(fd, block, offset, "SaveIndex", kIndexFile);
    offset += static_cast<off_t>(block.size());
    block.clear();
  };
  for (const IndexEntry& entry : index) {
    AppendIndexLine(block, entry);
    if (block.size() >= kBlock) flush();
  }
  flush();
  if (fsync(fd) != 0) ThrowFileFailure(kIndexFile, errno, "SaveIndex");
}

// The line every save writes (without its CR), "KEY",N with N 0 to 32767
// in at most five digits, read in one pass from its end; false for
// anything else, which ParseAnyLine then judges in full. Every line taken
// here reads the same there.
bool ParseUsualLine(std::string_view line, IndexEntry& entry) {
  std::size_t at = line.size();
  int value = 0, scale = 1;
  while (at > 0 && line.size() - at < 5 && line[at - 1] >= '0' && line[at - 1] <= '9') {
    value += (line[--at] - '0') * scale;
    scale *= 10;
  }
  const std::size_t digits = line.size() - at;
  // Before the digits: a comma, a closing quote, and the key after the opening one.
  if (digits == 0 || value > INT16_MAX || at < 3 || line[at - 1] != ',' || line[at - 2] != '"' || line[0] != '"')
    return false;
  const std::size_t keySize = at - 3;
  if (keySize > kKeyWidth) return false;
  entry.Key = line.substr(1, keySize);
  entry.RecordNo = static_cast<std::int16_t>(value);
  return true;
}

// The full reading of a line without its CR, for every line
// ParseUsualLine leaves.
bool ParseAnyLine(std::string_view line, IndexEntry& entry) {
  std::size_t comma = line.rfind(',');
  // The opening quote at 0 and the closing one right before the comma
  // must be two different quotes.
  if (line.empty() || line.front() != '"' || comma == std::string_view::npos || comma < 2) return false;
  if (line[comma - 1] != '"') return false;
  std::string_view key = line.substr(1, comma - 2);
  if (key.size() > kKeyWidth) return false;
  auto recordNo = ParseRecordNo(line.substr(comma + 1));
  if (!recordNo) return false;
  entry = MakeEntry(key, *recordNo);
  return true;
}

bool ReadIndexLine(std::string_view line, IndexEntry& entry) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return ParseUsualLine(line, entry) || ParseAnyLine(line, entry);
}

constexpr const char* kNotReadable = "Index not readable";

ParsedIndex Untrusted(std::string problem) { return {{}, std::move(problem)}; }

}  // namespace

// ----- names.ndx -----

void AppendIndexLine(std::string& out, const IndexEntry& entry) {
  char number[8];
  auto end = std::to_chars(number, number + sizeof number, entry.RecordNo).ptr;
  out.append("\"").append(KeyText(entry)).append("\",").append(number, end).append("\r\n");
}

std::string FormatIndexLine(const IndexEntry& entry) {
  std::string line;
  AppendIndexLine(line, entry);
  return line;
}

std::string FormatIndexFile(const Index& index) {
  std::string text;
  text.reserve(index.size() * 40);
  for (const IndexEntry& entry : index) AppendIndexLine(text, entry);
  return text;
}

std::optional<IndexEntry> ParseIndexLine(std::string_view line) {
  IndexEntry entry;
  if (!ReadIndexLine(line, entry)) return std::nullopt;
  return entry;
}

IndexParser::IndexParser(std::int16_t recordCount)
    : count_(static_cast<std::size_t>(std::max<std::int16_t>(recordCount, 0))), seen_(count_ + 1, false) {
  entries_.reserve(count_);
}

bool IndexParser::Line(std::string_view line) {
  if (Done()) return false;
  if (line.size() >= kMaxIndexLine) return Fail("Index line too long");
  IndexEntry entry;
  if (!ReadIndexLine(line, entry)) return Fail("Bad index line");
  auto no = static_cast<std::size_t>(entry.RecordNo);
  if (entry.RecordNo < 1 || no > count_) return Fail("Bad record number");
  if (seen_[no]) return Fail("Record number twice");
  if (!entries_.empty() && entry.Key < entries_.back().Key) return Fail("Index out of order");
  seen_[no] = true;
  entries_.push_back(entry);
  return !Done();
}

bool IndexParser::Fail(std::string problem) {
  problem_ = std::move(problem);
  return false;
}

ParsedIndex IndexParser::Finish() {
  if (problem_.empty() && entries_.size() < count_) problem_ = "Input past end";
  if (!problem_.empty()) return {{}, problem_};
  return {std::move(entries_), {}};
}

ParsedIndex ParseIndexFile(std::string_view contents, std::int16_t recordCount) {
  IndexParser parser(recordCount);
  while (auto line = NextLine(contents))
    if (!parser.Line(*line)) break;
  return parser.Finish();
}

std::optional<ParsedIndex> ReadIndexFile(std::int16_t recordCount, struct stat* seen) {
  // O_NONBLOCK: a FIFO put in its place must not hold up the start.
  sys::UniqueDescriptor file(open(DataFilePath(kIndexFile).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) {
    if (errno == ENOENT) return std::nullopt;
    return Untrusted(kNotReadable);
  }
  struct stat st {};
  if (fstat(file.Get(), &st) != 0) return Untrusted(kNotReadable);
  if (seen) *seen = st;
  if (!S_ISREG(st.st_mode)) return Untrusted("Index not a regular file");
  if (static_cast<std::size_t>(st.st_size) > kMaxIndexBytes) return Untrusted("Index file too large");
  // Read a block at a time and parse the lines as they come, so neither a
  // full-size index nor a file with lines to spare is ever held whole; a
  // line begun in one block and ended in the next is carried over, and the
  // parser refuses it as soon as it is longer than any valid line.
  IndexParser parser(recordCount);
  std::string carried;
  char buffer[65536];
  std::size_t total = 0;
  bool more = true;
  while (more) {
    ssize_t done = read(file.Get(), buffer, sizeof buffer);
    if (done < 0) {
      if (errno == EINTR) continue;
      return Untrusted(kNotReadable);
    }
    if (done == 0) break;
    total += static_cast<std::size_t>(done);
    if (total > kMaxIndexBytes) return Untrusted("Index file too large");  // it grew since
    std::string_view text(buffer, static_cast<std::size_t>(done));
    for (std::size_t lf; more && (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
      if (carried.empty()) {
        more = parser.Line(text.substr(0, lf));
      } else {
        more = parser.Line(carried.append(text.substr(0, lf)));
        carried.clear();
      }
    }
    if (more) carried.append(text);
    if (carried.size() >= kMaxIndexLine) more = parser.Line(carried);
  }
  if (more && !carried.empty()) parser.Line(carried);  // a last line without its end
  return parser.Finish();
}

void ReplaceIndexFile(const Index& index) {
  ReplaceWholeFile(
      kIndexFile, IndexMode(), [&](int fd) { WriteIndexLines(fd, index); }, "SaveIndex");
  SyncDataDirectory("SaveIndex");
}

}  // namespace kelto::model
