#pragma once
// The file a rendering is written to: cairo writes through it, so that a
// failure keeps its errno (std::system_error); any other failure of cairo
// is a std::runtime_error with cairo's own text.

#include <cairo.h>

#include <optional>
#include <string>

#include "printout/render/image_format.hpp"
#include "system/replaced_file.hpp"

namespace kelto::printout::render {

class OutputFile {
 public:
  // Replaces the file at path whole when Finish succeeds, following a link
  // there (kelto::sys::ReplacedFile); "-" writes to standard output.
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A cairo_write_func_t, with the OutputFile as its closure.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

  // After cairo is done with it: the written file, or the failure. A file
  // not finished is never put in place of the old one.
  void Finish(cairo_status_t status);

 private:
  void Flush();
  [[noreturn]] void Fail(int err);

  std::string path_;
  std::optional<sys::ReplacedFile> file_;  // none for standard output
  std::string pending_;                    // cairo's many small writes, gathered
  int error_ = 0;
};

}  // namespace kelto::printout::render
