/*
 * Keeps a text log of index changes: a header naming the index it extends, then groups of change
 * lines, each group confirmed by a "made" line with the stamp of names.dat. A writer carries one
 * ChangeLogPosition from StartChangeLog or ReadChangeLog through AppendIndexChange for each change
 * to AppendChangeMade. Readers parse the text from the start or from a position on, and
 * ApplyIndexChange repeats a change on an index in memory. A line is accepted only if it is
 * exactly what the formatting functions would write.
 */
#include "model/change_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/index_file.hpp"
#include "model/index_resort.hpp"
#include "model/names_file.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"
#include "text/hex.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

constexpr const char* kOperation = "ChangeLog";
constexpr std::string_view kHeader = "keltoadr change log\n";
constexpr std::string_view kMade = "made ";

struct KindWord {
  IndexChange::Kind kind;
  std::string_view word;
};
// The blank belongs to the word, as the number follows directly. A kind without an entry here
// would be written without its word, and ParseIndexChange would refuse the line.
constexpr KindWord kKindWords[] = {{IndexChange::Kind::Add, "add "}, {IndexChange::Kind::Rekey, "key "}};

// A log is let grow to the size of the names.ndx it extends (so replaying
// it costs no more than reading that file), and at least this far.
constexpr std::int64_t kLeastLimit = 64 * 1024;
// Past this no log is read: the limit above keeps a log well below it.
constexpr std::int64_t kMaxLogBytes = 8 * std::int64_t{kMaxIndexBytes};

// A decimal number at the start of text, advancing text past it.
template <typename Number>
bool ReadNumber(std::string_view& text, Number& value) {
  // from_chars takes no blank or plus sign before the number and fails when it does not fit
  // Number, such as 40000 for a 16-bit record number; text then stays where it was.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{}) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool Skip(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// A key's 30 bytes in hex: any byte a name may hold, line feeds too.
bool ReadHexKey(std::string_view& text, KeyField& key) {
  // Decoded into a copy, so a bad digit leaves both key and text as they were.
  std::string bytes(kKeyWidth, ' ');
  if (!text::ReadHex(text, bytes.data(), kKeyWidth)) return false;
  key = bytes;
  text.remove_prefix(2 * kKeyWidth);
  return true;
}

std::string FormatMade(std::int64_t groupStart, const FileStamp& names) {
  std::string line = std::string(kMade) + std::to_string(groupStart) + "\n";
  AppendFileLine(line, kNamesFile, names);
  return line;
}

// A "made" line and its stamp line at the start of text, advancing past
// them; false for anything else.
bool ReadMade(std::string_view& text, std::int64_t& groupStart, FileStamp& names) {
  const std::string_view start = text;
  // Reading goes on in rest and text moves only at the end, so a failed read consumes nothing,
  // though groupStart and names may have changed.
  std::string_view rest = text;
  if (!Skip(rest, kMade) || !ReadNumber(rest, groupStart) || !Skip(rest, "\n") ||
      !ReadFileLine(rest, kNamesFile, names))
    return false;
  // Signs and leading zeros read back differently.
  if (FormatMade(groupStart, names) != start.substr(0, start.size() - rest.size())) return false;
  text = rest;
  return true;
}

// The changes read since the last "made" line, each with its offset.
struct PendingChange {
  std::int64_t at;
  IndexChange change;
};

// A "made" line confirms the changes from groupStart on; those before it
// failed and were put back. False when groupStart is none of their offsets.
bool Confirm(ChangeLines& lines, std::vector<PendingChange>& pending, std::int64_t groupStart) {
  auto first = std::find_if(pending.begin(), pending.end(), [&](const PendingChange& p) { return p.at == groupStart; });
  if (first == pending.end()) return false;
  for (auto p = first; p != pending.end(); ++p) lines.Made.push_back(p->change);
  pending.clear();
  return true;
}

void AppendAt(ChangeLogPosition& at, std::string_view text, bool flush) {
  sys::UniqueDescriptor file = OpenDataFile(kChangeLogFile, O_WRONLY | O_NOFOLLOW, kOperation);
  struct stat st {};
  // The position is good only for the file it was taken from: another inode means a new log,
  // another size means bytes this writer has not accounted for.
  if (!file || fstat(file.Get(), &st) != 0 || static_cast<std::uint64_t>(st.st_ino) != at.Inode || st.st_size != at.End)
    throw sys::Failure("The change log was replaced", kOperation);
  try {
    WriteAt(file.Get(), text, static_cast<off_t>(at.End), kOperation, kChangeLogFile);
    // Inside the try, so a change that could not be flushed is cut off again as well.
    if (flush && fdatasync(file.Get()) != 0) ThrowFileFailure(kChangeLogFile, errno, kOperation);
  } catch (const sys::Failure&) {
    // A line half written would end the log for every reader.
    if (ftruncate(file.Get(), static_cast<off_t>(at.End)) != 0) {
    }
    throw;
  }
  at.End += static_cast<std::int64_t>(text.size());
}

std::optional<std::string> ReadLogBytes(std::int64_t from, struct stat& st) {
  // O_NONBLOCK keeps the open from waiting on a named pipe, which the S_ISREG test then refuses.
  sys::UniqueDescriptor file(
      open(DataFilePath(kChangeLogFile).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!file || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxLogBytes || st.st_size < from)
    return std::nullopt;
  std::string bytes(static_cast<std::size_t>(st.st_size - from), '\0');
  try {
    ReadAt(file.Get(), bytes.data(), bytes.size(), static_cast<off_t>(from), kOperation, kChangeLogFile);
  } catch (const sys::Failure&) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// A deleted entry's record number is used again before a new one is given out; with none deleted
// it is the next number: 1 for an empty index, 8 for seven entries.
std::int16_t SlotForAdd(const Index& index) {
  auto freed = std::find_if(index.begin(), index.end(), [](const IndexEntry& e) { return IsDeletedKey(e.Key); });
  return freed != index.end() ? freed->RecordNo : static_cast<std::int16_t>(index.size() + 1);
}

bool ApplyIndexChange(Index& index, const IndexChange& change) {
  if (change.What == IndexChange::Kind::Add) {
    // The logged number must be the one this index would give out itself; otherwise the change
    // belongs to another state and the index is left alone.
    if (SlotForAdd(index) != change.RecordNo) return false;
    InsertKey(index, change.Key, FindDeletedSlot(index, change.Key));
    return true;
  }
  auto entry =
      std::find_if(index.begin(), index.end(), [&](const IndexEntry& e) { return e.RecordNo == change.RecordNo; });
  if (entry == index.end()) return false;
  RekeyEntry(index, static_cast<std::size_t>(entry - index.begin()), change.Key);
  return true;
}

std::string FormatIndexChange(const IndexChange& change) {
  std::string line;
  for (const KindWord& kind : kKindWords)
    if (kind.kind == change.What) line = kind.word;
  // Record 5 gives "add 5 ", then 60 hex digits and a line feed, 67 bytes in all.
  line += std::to_string(change.RecordNo) + " ";
  text::AppendHex(line, change.Key.View());
  return line + "\n";
}

std::optional<IndexChange> ParseIndexChange(std::string_view line) {
  IndexChange change;
  std::string_view rest = line;
  auto kind = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                           [&](const KindWord& k) { return rest.starts_with(k.word); });
  if (kind == std::end(kKindWords)) return std::nullopt;
  change.What = kind->kind;
  rest.remove_prefix(kind->word.size());
  // Formatting the change again refuses what reads as a number but is never written so, such as
  // 007 for 7.
  if (!ReadNumber(rest, change.RecordNo) || change.RecordNo < 1 || !Skip(rest, " ") || !ReadHexKey(rest, change.Key) ||
      rest != "\n" || FormatIndexChange(change) != line)
    return std::nullopt;
  return change;
}

// at is the file offset of text's first byte. With two 67-byte changes at 200 and 267, "made 267"
// puts the second into Made and drops the first, while "made 200" takes both. Reading stops at the
// first line that is incomplete, malformed or confirms nothing, and what follows it is not looked
// at.
ChangeLines ParseChangeLines(std::string_view text, std::int64_t at) {
  ChangeLines lines;
  lines.End = at;
  std::vector<PendingChange> pending;
  while (!text.empty()) {
    std::string_view rest = text;
    if (rest.starts_with(kMade)) {
      std::int64_t groupStart = 0;
      FileStamp names;
      if (!ReadMade(rest, groupStart, names) || !Confirm(lines, pending, groupStart)) break;
      lines.LastMade = names;
    } else {
      const std::size_t end = rest.find('\n');
      if (end == std::string_view::npos) break;
      std::optional<IndexChange> change = ParseIndexChange(rest.substr(0, end + 1));
      if (!change) break;
      pending.push_back({at, *change});
      rest.remove_prefix(end + 1);
    }
    at += static_cast<std::int64_t>(text.size() - rest.size());
    text = rest;
    // Moves on only when no change is waiting, so End does not pass a change before its "made"
    // line is read.
    if (pending.empty()) lines.End = at;
  }
  lines.Torn = !text.empty();
  for (const PendingChange& p : pending) lines.Pending.push_back(p.change);
  return lines;
}

std::string FormatChangeLogHeader(std::int16_t records, const IndexStamp& base) {
  return std::string(kHeader) + "records " + std::to_string(records) + "\n" + FormatIndexStamp(base);
}

std::optional<ChangeLog> ParseChangeLog(std::string_view text) {
  ChangeLog log;
  std::string_view rest = text;
  if (!Skip(rest, kHeader) || !Skip(rest, "records ") || !ReadNumber(rest, log.BaseRecords) || !Skip(rest, "\n"))
    return std::nullopt;
  // The stamp's text is its first line and one line per file.
  std::size_t stampEnd = 0;
  // Finds the third line feed. Stamp lines of 10, 20 and 20 bytes have theirs at 9, 29 and 49, so
  // the stamp is the first 50 bytes.
  for (int line = 0; line < 3 && stampEnd != std::string_view::npos; ++line)
    stampEnd = rest.find('\n', stampEnd == 0 && line == 0 ? 0 : stampEnd + 1);
  if (stampEnd == std::string_view::npos) return std::nullopt;
  std::optional<IndexStamp> base = ParseIndexStamp(rest.substr(0, stampEnd + 1));
  if (!base) return std::nullopt;
  log.Base = *base;
  rest.remove_prefix(stampEnd + 1);
  if (FormatChangeLogHeader(log.BaseRecords, log.Base) != text.substr(0, text.size() - rest.size()))
    return std::nullopt;
  const auto headerSize = static_cast<std::int64_t>(text.size() - rest.size());
  log.Lines = ParseChangeLines(rest, headerSize);
  // The text alone does not tell the inode; ReadChangeLog fills it in. End is that of the
  // confirmed lines, so AppendAt refuses this position when anything follows them.
  log.Position = {0, log.Lines.End, std::max(kLeastLimit, log.Base.Index.Size)};
  return log;
}

std::optional<ChangeLog> ReadChangeLog() {
  struct stat st {};
  std::optional<std::string> bytes = ReadLogBytes(0, st);
  if (!bytes) return std::nullopt;
  std::optional<ChangeLog> log = ParseChangeLog(*bytes);
  if (log) log->Position.Inode = static_cast<std::uint64_t>(st.st_ino);
  return log;
}

// from.End should lie at the start of a group: a "made" line naming an earlier offset finds no
// change here and stops the reading.
std::optional<ChangeLines> ReadChangeLinesAfter(const ChangeLogPosition& from) {
  struct stat st {};
  std::optional<std::string> bytes = ReadLogBytes(from.End, st);
  if (!bytes || static_cast<std::uint64_t>(st.st_ino) != from.Inode) return std::nullopt;
  return ParseChangeLines(*bytes, from.End);
}

ChangeLogPosition StartChangeLog(std::int16_t records, const IndexStamp& base) {
  const std::string header = FormatChangeLogHeader(records, base);
  struct stat st {};
  // Only for the permission bits, which the new log takes over.
  if (stat(DataFilePath(kIndexFile).c_str(), &st) != 0) ThrowFileFailure(kIndexFile, errno, kOperation);
  // Not flushed to disk, as the stamp is not: a log lost in a crash, or
  // one naming the names.ndx before, is only a log no load uses.
  ReplaceWholeFile(
      kChangeLogFile, st.st_mode & 0777, [&](int fd) { WriteAt(fd, header, 0, kOperation, kChangeLogFile); },
      kOperation);
  if (stat(DataFilePath(kChangeLogFile).c_str(), &st) != 0) ThrowFileFailure(kChangeLogFile, errno, kOperation);
  return {static_cast<std::uint64_t>(st.st_ino), static_cast<std::int64_t>(header.size()),
          std::max(kLeastLimit, base.Index.Size)};
}

void AppendIndexChange(ChangeLogPosition& at, const IndexChange& change) {
  AppendAt(at, FormatIndexChange(change), true);
}

// groupStart is at.End from before the group's first AppendIndexChange. Not flushed: if this line
// is lost, its changes read back as Pending, not Made.
void AppendChangeMade(ChangeLogPosition& at, std::int64_t groupStart, const FileStamp& names) {
  AppendAt(at, FormatMade(groupStart, names), false);
}

}  // namespace kelto::model
