#pragma once
// keltoadr export --format vdir --output DIR: every live contact as a file
// of its own in DIR, named by its UID (keltoadr/batch/vdir_file_name.hpp),
// each put in place whole by a rename. A contact without a UID is given one
// first and keeps it, so that the next export writes the same file. What
// each file held as written is kept in the store (model/vdir_state.hpp), so
// that a card changed in DIR since is never written over (it is imported
// first) and a contact deleted here takes its file away only while the file
// is still as written.

#include <string>
#include <vector>

namespace kelto::keltoadr::batch {

struct VdirExport {
  int Written = 0, Unchanged = 0, Removed = 0;
  std::vector<std::string> Problems;  // cards left as they were: each one line
};

// Throws sys::Failure when DIR or the database cannot be used.
VdirExport ExportVdir(const std::string& dir);

}  // namespace kelto::keltoadr::batch
