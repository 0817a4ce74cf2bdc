/*
 * Reads, checks and replaces the index file, which holds one quoted key and record number per
 * line. Reading passes each line through IndexParser, which stops at the first bad line or once it
 * has enough entries; Finish then gives the whole index or a problem, not a part. Writing goes to
 * a temporary file that is renamed over the index. File errors are thrown, while bad contents come
 * back as a problem text.
 */
#include "model/index_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <utility>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "text/failure.hpp"

namespace kelto::addr {

namespace {

constexpr const char* kIndexTemp = "names.ndx.new";

// The whole text must be a number that fits 16 bits: "12x" and "40000" are refused. "-5" passes
// here and is turned down by IndexParser::Line.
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
  // A last line without LF uses up all the text; npos + 1 would wrap to 0 and return the same line
  // forever.
  text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  return line;
}

// The lines of the index written a block at a time.
void WriteTempIndex(const Index& index) {
  FdGuard temp{open(DataFilePath(kIndexTemp).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (temp.fd < 0) ThrowFileFailure(errno, "SaveIndex");
  constexpr std::size_t kBlock = 65536;
  std::string block;
  // The size is checked after a line is added, so a block can run past kBlock; the extra room is
  // for that.
  block.reserve(kBlock + 64);
  off_t offset = 0;
  auto flush = [&] {
    WriteAt(temp.fd, block, offset, "SaveIndex");
    offset += static_cast<off_t>(block.size());
    block.clear();
  };
  for (const IndexEntry& entry : index) {
    AppendIndexLine(block, entry);
    if (block.size() >= kBlock) flush();
  }
  flush();
  // The data must reach the disk before the rename, or a crash could leave the index name on an
  // incomplete file.
  if (fsync(temp.fd) != 0) ThrowFileFailure(errno, "SaveIndex");
  // Release comes first so the guard does not close the descriptor a second time.
  if (close(temp.Release()) != 0) ThrowFileFailure(errno, "SaveIndex");
}

}  // namespace

// ----- names.ndx -----

void AppendIndexLine(std::string& out, const IndexEntry& entry) {
  // The longest value, -32768, takes 6 characters, so the conversion always fits.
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
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The last comma is the separator, since a key may hold commas: in "SMITH, J",7 it is at 10, and
  // the key is the 8 characters from 1.
  std::size_t comma = line.rfind(',');
  // The opening quote at 0 and the closing one right before the comma
  // must be two different quotes.
  if (line.empty() || line.front() != '"' || comma == std::string_view::npos || comma < 2) return std::nullopt;
  if (line[comma - 1] != '"') return std::nullopt;
  std::string_view key = line.substr(1, comma - 2);
  if (key.size() > kKeyWidth) return std::nullopt;
  auto recordNo = ParseRecordNo(line.substr(comma + 1));
  if (!recordNo) return std::nullopt;
  return MakeEntry(key, *recordNo);
}

// A negative count is taken as 0. The extra slot lets record numbers from 1 index seen_ directly.
IndexParser::IndexParser(std::int16_t recordCount)
    : count_(static_cast<std::size_t>(std::max<std::int16_t>(recordCount, 0))), seen_(count_ + 1, false) {
  entries_.reserve(count_);
}

// Returns whether more lines are wanted. As each number from 1 to the count is taken once at most,
// a full set of entries holds every record exactly once.
bool IndexParser::Line(std::string_view line) {
  if (Done()) return false;
  auto entry = ParseIndexLine(line);
  if (!entry) return Fail("Bad index line");
  auto no = static_cast<std::size_t>(entry->RecordNo);
  if (entry->RecordNo < 1 || no > count_) return Fail("Bad record number");
  if (seen_[no]) return Fail("Record number twice");
  seen_[no] = true;
  entries_.push_back(*entry);
  return !Done();
}

bool IndexParser::Fail(std::string problem) {
  problem_ = std::move(problem);
  return false;
}

// Moves the entries out, so call it once, after the last line.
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

std::optional<ParsedIndex> ReadIndexFile(std::int16_t recordCount) {
  FdGuard file{open(DataFilePath(kIndexFile).c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowFileFailure(errno, "LoadIndex");
  }
  // Read a block at a time and parse the lines as they come, so neither a
  // full-size index nor a file with lines to spare is ever held whole.
  IndexParser parser(recordCount);
  std::string pending;
  char buffer[65536];
  bool more = true;
  while (more) {
    ssize_t done = read(file.fd, buffer, sizeof buffer);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowFileFailure(errno, "LoadIndex");
    }
    if (done == 0) break;
    pending.append(buffer, static_cast<std::size_t>(done));
    std::string_view text = pending;
    for (std::size_t lf; more && (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1))
      more = parser.Line(text.substr(0, lf));
    // Keeps only the unfinished line for the next block to complete.
    pending.erase(0, pending.size() - text.size());
  }
  if (more && !pending.empty()) parser.Line(pending);  // a last line without its end
  return parser.Finish();
}

void ReplaceIndexFile(const Index& index) {
  try {
    WriteTempIndex(index);
    if (rename(DataFilePath(kIndexTemp).c_str(), DataFilePath(kIndexFile).c_str()) != 0)
      ThrowFileFailure(errno, "SaveIndex");
  } catch (const Failure&) {
    // Drops the partial file; the old index is untouched until the rename succeeds.
    unlink(DataFilePath(kIndexTemp).c_str());
    throw;
  }
  SyncDataDirectory("SaveIndex");
}

}  // namespace kelto::addr
