#pragma once
// How a process tells that another one changed the database files since it
// last read them. Every change first adds one to a counter kept in a small
// side file, names.chg beside names.dat (its decimal digits and a line feed,
// nothing else), then writes names.dat and names.ndx. A stamp of the
// counter, the identity, size and times of names.ndx and the size and
// modification time of names.dat differs from the one taken after the last read or write as soon
// as anything was changed, also by a process that died half-way through its
// change. Both stamps must be taken under the lock (model/file_lock.hpp).

#include <sys/types.h>

#include <ctime>
#include <string>

namespace kelto::model {

inline constexpr const char* kChangeFile = "names.chg";

struct ChangeStamp {
  std::string Counter;  // the side file's bytes; empty when it does not exist
  bool IndexThere = false;
  dev_t IndexDevice = 0;
  ino_t IndexInode = 0;
  off_t IndexSize = 0;
  timespec IndexModified{};
  timespec IndexChanged{};
  off_t NamesSize = -1;  // -1 when names.dat does not exist
  timespec NamesModified{};

  bool operator==(const ChangeStamp& other) const;
  // Whether names.ndx is the same file, not written since: then only the
  // change log can have told a change.
  bool SameIndexFile(const ChangeStamp& other) const;
};

// The stamp of the files as they are now. A failure to read them throws
// kelto::sys::Failure.
ChangeStamp ReadChangeStamp();

// Adds one to the counter (a missing or unreadable counter counts as 0),
// creating the side file when needed. In a folder this user may not write
// to, where it cannot be created, nothing is counted.
void CountChange();

}  // namespace kelto::model
