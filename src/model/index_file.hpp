#pragma once
// names.ndx in the current directory: the saved index as text lines, one per
// entry. Every failure of a file operation throws kelto::sys::Failure with the
// message for its errno (model/file_io.hpp).

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/index.hpp"

namespace kelto::model {

inline constexpr const char* kIndexFile = "names.ndx";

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

// The longest line of a valid names.ndx, its LF included: a quoted key of
// kKeyWidth bytes, a comma, "-32768", CR LF. A file can hold no more than
// kMaxRecords of them to be trusted.
inline constexpr std::size_t kMaxIndexLine = 1 + kKeyWidth + 2 + 6 + 2;
inline constexpr std::size_t kMaxIndexBytes = kMaxIndexLine * kMaxRecords;

// The first recordCount lines of a names.ndx as an index; further lines are
// ignored. Problem is empty when the file can be trusted, otherwise it says
// why not: too few lines, a line longer than kMaxIndexLine or one that does
// not parse, a record number outside 1 to recordCount or one that appears
// twice, a key below the key before it (the index is kept sorted, and a
// search or the add's duplicate check would believe a wrong order).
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
  IndexParser(const IndexParser&) = delete;
  IndexParser& operator=(const IndexParser&) = delete;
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
// read a block at a time; nothing when the file does not exist. It never
// waits and never throws: a names.ndx that is no regular file (a FIFO, a
// device, a directory), larger than kMaxIndexBytes, or that cannot be opened
// or read (a link to itself, no permission) comes back with its Problem,
// after reading at most kMaxIndexBytes in time linear in what was read.
// When seen is given, the file's fstat goes there once it is open (the
// stamp of model/index_stamp.hpp is compared with it).
std::optional<ParsedIndex> ReadIndexFile(std::int16_t recordCount, struct stat* seen = nullptr);
// Replaces names.ndx with the lines of index without ever leaving a cut
// file: written to a temporary file beside it, flushed to disk, renamed
// over it. The temporary file is new, made by this call under a fresh name
// (never a link or a file someone else placed there, in a directory others
// may write to), and gets the permissions names.ndx had.
void ReplaceIndexFile(const Index& index);

}  // namespace kelto::model
