#pragma once
// The file a rendering is written to: cairo writes through it, so that a
// failure keeps its errno (std::system_error); any other failure of cairo
// is a std::runtime_error with cairo's own text.

#include <cairo.h>

#include <cstdio>
#include <string>

namespace kelto::printout::render {

class OutputFile {
 public:
  // Opens path anew, replacing a file of that name.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A cairo_write_func_t, with the OutputFile as its closure.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

  // After cairo is done with it: the written file, or the failure.
  void Finish(cairo_status_t status);

 private:
  [[noreturn]] void Fail(int err);

  std::string path_;
  std::FILE* file_;
  int error_ = 0;
};

}  // namespace kelto::printout::render
