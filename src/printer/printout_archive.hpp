#pragma once
// The printouts a rendering printer has been sent, kept in a file of their
// own beside the picture they are drawn on, so that a PDF drawn again after
// the programs have switched or restarted still holds every earlier
// printout. Each printout is a line "printout LENGTH" and its raw bytes.
// Errors of the file come as std::system_error with their errno.
//
// Several processes may print to one PDF at once: each holds the archive
// (an open-file-description lock on its file, so two ports of one process
// exclude each other too) from keeping its printout to having the PDF
// replaced, so every printout is kept and the PDF drawn in the order the
// printouts ended.

#include <string>
#include <string_view>
#include <vector>

#include "system/unique_descriptor.hpp"

namespace kelto::printer {

class PrintoutArchive {
 public:
  explicit PrintoutArchive(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // Waits until no other holds the archive, then holds it (creating the
  // file) until Release or the end of the object.
  void Hold();
  void Release() { held_.Reset(); }

  // Keeps printout after the ones already kept and returns them all, oldest
  // first. A torn end (a printout cut short by a crash) is dropped first, so
  // it never hides the printouts kept after it. Not held, it holds the
  // archive for the call.
  std::vector<std::string> Add(std::string_view printout);
  // Forgets every printout: the file is removed, or, while held, emptied, as
  // the lock is the file's and must stay with the name.
  void Clear();

 private:
  std::string path_;
  sys::UniqueDescriptor held_;
};

// The whole printouts at the start of text, and in whole the bytes they take.
std::vector<std::string> ParsePrintouts(std::string_view text, std::size_t& whole);
std::string FormatPrintout(std::string_view printout);

}  // namespace kelto::printer
