#pragma once
// A printer that renders instead of printing: each printout, from its first
// byte to its close, is drawn on continuous stock. A .pdf destination holds
// every printout of the run, the whole file written again at each close so
// that it is complete whenever a printout has ended; a .png destination gets
// one picture per printout, numbered after its name (labels.png gives
// labels-1.png, labels-2.png, ...). A file left by an earlier run is replaced.
// Errors of the file come as std::system_error with their errno. Without
// cairo, render_destination_stub.cpp stands in: every Open fails.

#include <string>
#include <string_view>
#include <vector>

#include "printout/label_layout.hpp"

namespace kelto {

class RenderDestination {
 public:
  explicit RenderDestination(std::string path, Layout layout = Layout::Continuous);

  const std::string& Path() const { return path_; }

  // Starts a printout; fails at once when the file cannot be written.
  void Open();
  void Write(std::string_view bytes);
  void Close();

  // The file the current (or next) printout is rendered to.
  std::string OutputPath() const;

 private:
  std::string path_;
  Layout layout_;
  bool png_;
  std::vector<std::string> printouts_;  // PDF: the run; PNG: only the current one
  int number_ = 0;                      // printouts of the run so far
};

}  // namespace kelto
