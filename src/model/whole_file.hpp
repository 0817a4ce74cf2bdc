#pragma once
// A file of the data directory replaced whole, never left cut
// (kelto::sys::ReplacedFile).

#include <sys/types.h>

#include <functional>

namespace kelto::model {

// Replaces name (a file of the data directory) with what fill writes to
// the descriptor it is given, with mode. A link at name is replaced, never
// followed: the directory may be one others write to. A failure of any step
// throws kelto::sys::Failure for operation, leaving name as it was and no
// new file. The rename is not flushed to disk here (SyncDataDirectory does).
void ReplaceWholeFile(const char* name, mode_t mode, const std::function<void(int fd)>& fill, const char* operation);

// Removes the new files a replacement of name left when it was killed
// before its rename (name and a dot and six letters or digits: regular
// files only). Only a holder of the exclusive lock may call it, for no one
// else can be writing one then. Nothing that cannot be removed fails: it
// costs only its space.
void RemoveReplacementLeftovers(const char* name);

}  // namespace kelto::model
