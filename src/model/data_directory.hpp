#pragma once
// Where the database's files are kept: the directory that KELTO_DATA names,
// else the current directory. The environment carries it, so it holds for
// every program started from this one as well.

#include <string>
#include <string_view>

namespace kelto::model {

// The directory itself: KELTO_DATA, or "." when it is unset or empty.
std::string DataDirectory();
// name (a bare file name) inside that directory.
std::string DataFilePath(std::string_view name);
// Whether a file of that name is there (a side file's presence is what
// the journal, the undo file and the lock's readers go by).
bool DataFileExists(std::string_view name);

}  // namespace kelto::model
