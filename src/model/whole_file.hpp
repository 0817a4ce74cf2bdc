#pragma once
// A file of the data directory replaced whole, never left cut: written to
// a temporary file beside it and renamed over it.

#include <sys/types.h>

#include <functional>

namespace kelto::model {

// Replaces name (a file of the data directory) with what fill writes to
// the descriptor it is given. The temporary file is new, made by this call
// under a fresh name (never a link or a file someone else placed there, in
// a directory others may write to), with mode. A failure of any step
// removes it and throws kelto::sys::Failure for operation, leaving name as it
// was. The rename is not flushed to disk here (SyncDataDirectory does).
void ReplaceWholeFile(const char* name, mode_t mode, const std::function<void(int fd)>& fill, const char* operation);

}  // namespace kelto::model
