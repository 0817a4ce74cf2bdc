#pragma once
// A vdir as the export writes it and the import reads it: a folder of one
// vCard a file, named by its real path in the store's memory of it, so that
// the same folder reached by another way is the same folder.

#include <map>
#include <optional>
#include <string>

namespace kelto::keltoadr::batch {

// The folder's real path, every link resolved. Throws sys::Failure when it
// cannot be reached.
std::string RealFolder(const std::string& dir);

// The whole text of the file at path; nothing when there is no such file.
// Throws sys::Failure when it is there but cannot be read.
std::optional<std::string> FileText(const std::string& path);

// Every card of the folder (its ".vcf" files not hidden), by file name.
std::map<std::string, std::string> FolderCards(const std::string& dir);

}  // namespace kelto::keltoadr::batch
