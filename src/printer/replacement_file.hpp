#pragma once
// A file written beside the one it is to replace and renamed over it once
// whole, so that a kill while it is written leaves the one before readable.
// It is made new under a fresh hidden name (mkostemp: never a link or a file
// someone placed there), and removed unless it was put in place. Errors come
// as std::system_error with their errno.

#include <string>

namespace kelto::printer {

class ReplacementFile {
 public:
  // Beside target, in its folder: fails as writing there would.
  explicit ReplacementFile(const std::string& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The file to write; it is there, empty, from the start.
  const std::string& Path() const { return path_; }
  // Renames it over target; afterwards there is nothing to remove.
  void PutInPlace(const std::string& target);

 private:
  std::string path_;
  bool placed_ = false;
};

}  // namespace kelto::printer
