#pragma once
// names.log beside names.dat: the index changes made since names.ndx was
// last written, so that a single add, edit or delete need not rewrite all
// of names.ndx, and another process reloads only what changed.
//
// Every save of names.ndx starts the log afresh with a header naming the
// names.ndx it extends: the records that names.ndx holds and the stamp of
// names.ndx and names.dat as that save left them (model/index_stamp.hpp).
// A change then appends one line per index operation (an add of a key, or
// a record's entry given a new key), flushed before the first byte of
// names.dat changes, and once its records are written a "made" line with
// the offset of its first line and the stamp of names.dat. Replaying the
// lines runs the same placement as the process that made the change
// (ApplyIndexChange), so equal keys come out in the same order.
//
// What a reader makes of it: lines before a "made" line's offset that no
// earlier "made" line confirms belong to a change that failed and was put
// back; lines after the last "made" line belong to a change cut off (its
// records may or may not be written); a line that does not read back
// exactly as written ends the log there (torn). A log whose header names
// another names.ndx is no log of it and is left unread.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/index.hpp"
#include "model/index_stamp.hpp"

namespace kelto::model {

inline constexpr const char* kChangeLogFile = "names.log";

struct IndexChange {
  enum class Kind { Add, Rekey };
  Kind What = Kind::Add;
  std::int16_t RecordNo = 0;  // the slot the add takes, or whose entry is keyed
  KeyField Key;

  bool operator==(const IndexChange&) const = default;
};

// The slot the next add takes: the first deleted entry's in index order
// (FindDeletedSlot's), else the one after the last record.
std::int16_t SlotForAdd(const Index& index);
// index as the change leaves it: for an add FindDeletedSlot and InsertKey,
// for a re-key RekeyEntry on the record's entry. False, with index left
// half changed, when the change does not fit it (the add would take
// another slot, the record has no entry).
[[nodiscard]] bool ApplyIndexChange(Index& index, const IndexChange& change);

// One line of the log for change, and what reads it back (nothing for
// anything else).
std::string FormatIndexChange(const IndexChange& change);
std::optional<IndexChange> ParseIndexChange(std::string_view line);

// The log file as a process last read or wrote it.
struct ChangeLogPosition {
  std::uint64_t Inode = 0;
  std::int64_t End = 0;    // its size then
  std::int64_t Limit = 0;  // past this size a change writes names.ndx whole instead

  bool operator==(const ChangeLogPosition&) const = default;
};

// The lines of a log from some offset on, read as the header says.
struct ChangeLines {
  std::vector<IndexChange> Made;      // confirmed, in order
  std::optional<FileStamp> LastMade;  // names.dat after the last of them
  std::vector<IndexChange> Pending;   // after the last "made" line
  bool Torn = false;                  // a line that is no line of the log
  std::int64_t End = 0;               // the offset after the last line read
};
// Reads lines from text, which starts at offset `at` of the log.
ChangeLines ParseChangeLines(std::string_view text, std::int64_t at);

struct ChangeLog {
  std::int16_t BaseRecords = 0;  // how many lines names.ndx has
  IndexStamp Base;               // names.ndx and names.dat when it was written
  ChangeLines Lines;
  ChangeLogPosition Position;
};

// The header's text, and the log with its header read back: nothing
// unless the header is exactly what FormatChangeLogHeader writes.
std::string FormatChangeLogHeader(std::int16_t records, const IndexStamp& base);
std::optional<ChangeLog> ParseChangeLog(std::string_view text);

// names.log read whole; nothing when it does not exist, cannot be read,
// is no regular file, is larger than a log is let grow or has no header.
// Never throws: a log that cannot be read is no log.
std::optional<ChangeLog> ReadChangeLog();
// The lines appended since `from` (the same file, no shorter); nothing
// when the log is no longer that file.
std::optional<ChangeLines> ReadChangeLinesAfter(const ChangeLogPosition& from);

// names.log replaced whole by a fresh one for the names.ndx just saved;
// its position. A failure throws kelto::sys::Failure.
ChangeLogPosition StartChangeLog(std::int16_t records, const IndexStamp& base);
// The line of a change, flushed to disk before the change writes anything
// else; and the line that confirms the change made of the lines from
// groupStart on, names.dat as it now is, not flushed (lost in a crash, it
// costs the next start a full check). Both append at `at` and move it on;
// the log must still be that file at that size. A failure throws
// kelto::sys::Failure, with what was appended cut off again where that can
// be done.
void AppendIndexChange(ChangeLogPosition& at, const IndexChange& change);
void AppendChangeMade(ChangeLogPosition& at, std::int64_t groupStart, const FileStamp& names);

}  // namespace kelto::model
