#pragma once
// The printouts a rendering printer has been sent, kept in a file of their
// own beside the picture they are drawn on, so that a PDF drawn again after
// the programs have switched or restarted still holds every earlier
// printout. Each printout is a line "printout LENGTH" and its raw bytes.
// Errors of the file come as std::system_error with their errno.

#include <string>
#include <string_view>
#include <vector>

namespace kelto::printer {

class PrintoutArchive {
 public:
  explicit PrintoutArchive(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // Keeps printout after the ones already kept and returns them all, oldest
  // first. A torn end (a printout cut short by a crash) is dropped first, so
  // it never hides the printouts kept after it.
  std::vector<std::string> Add(std::string_view printout);
  // Forgets every printout: the file is removed.
  void Clear();

 private:
  std::string path_;
};

// The whole printouts at the start of text, and in whole the bytes they take.
std::vector<std::string> ParsePrintouts(std::string_view text, std::size_t& whole);
std::string FormatPrintout(std::string_view printout);

}  // namespace kelto::printer
