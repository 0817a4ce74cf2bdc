#pragma once
// Whether names.ndx is known to match names.dat without checking every
// entry against its record. Each save of names.ndx by this program is
// followed, under the same lock, by a stamp of both files as they then are
// in the side file names.stm: for each its inode, size, modification time
// and status change time (in nanoseconds). A load that finds the files
// exactly as stamped trusts the index; anything else (no stamp, one that
// cannot be read or parsed, any value different) has it checked in full.
// The status change time moves on every write and rename, so names.dat
// written by anyone since, or names.ndx replaced by a copy, is seen even at
// the same size and modification time. (The kernel gives a file changed
// right after its times were read a finer, later time; a file system that
// keeps coarse times only could hide a change made in the same tick.)

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/index.hpp"

namespace kelto::model {

inline constexpr const char* kStampFile = "names.stm";

// One file's part of the stamp.
struct FileStamp {
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::int64_t ChangedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

struct IndexStamp {
  FileStamp Index;  // names.ndx
  FileStamp Names;  // names.dat

  bool operator==(const IndexStamp&) const = default;
};

IndexStamp StampOf(const struct stat& index, const struct stat& names);
// One file's part, from its stat.
FileStamp FileStampOf(const struct stat& st);

// The side file's text: a first line naming it, then one line per file,
// its name and the four values in decimal.
std::string FormatIndexStamp(const IndexStamp& stamp);
// Nothing unless text is exactly what FormatIndexStamp writes for a stamp.
std::optional<IndexStamp> ParseIndexStamp(std::string_view text);
// One file's line of that text, and what reads it at the start of text
// (advancing text past it; false for anything else).
void AppendFileLine(std::string& out, const char* name, const FileStamp& file);
bool ReadFileLine(std::string_view& text, std::string_view name, FileStamp& file);

// The stamp names.stm holds; nothing when it cannot be read or parsed.
// Never throws.
std::optional<IndexStamp> ReadIndexStamp();

// True when names.stm holds a stamp equal to the stats given (names.ndx's
// and names.dat's fstat, taken as they are read). Never throws: a stamp
// that cannot be read proves nothing.
bool StampProvesCurrent(const struct stat& index, const struct stat& names);

// names.ndx replaced with index (ReplaceIndexFile), then the stamp of both
// files replaced whole (temporary file and rename) and the change log
// started afresh for it (model/change_log.hpp). Every save of names.ndx
// goes through here. A stamp or a log that cannot be written is removed
// instead (the next load then checks in full, and changes write names.ndx
// whole until a save makes a log); that is no failure of the save.
// Returns the new log's position, nothing without one.
struct ChangeLogPosition;
std::optional<ChangeLogPosition> SaveIndexFileStamped(const Index& index);

}  // namespace kelto::model
