#include "printout/render/output_file.hpp"

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kelto::printout::render {

OutputFile::OutputFile(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
  if (!file_) Fail(errno);
}

// A file that was not finished is removed: no empty or cut picture is left.
OutputFile::~OutputFile() {
  if (!file_) return;
  std::fclose(file_);
  std::remove(path_.c_str());
}

cairo_status_t OutputFile::Write(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<OutputFile*>(closure);
  if (std::fwrite(data, 1, length, self->file_) == length) return CAIRO_STATUS_SUCCESS;
  self->error_ = errno ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

void OutputFile::Finish(cairo_status_t status) {
  if (error_) Fail(error_);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  std::FILE* file = std::exchange(file_, nullptr);
  if (std::fclose(file) != 0) {
    int err = errno;
    std::remove(path_.c_str());
    Fail(err);
  }
}

void OutputFile::Fail(int err) { throw std::system_error(err, std::generic_category(), path_); }

}  // namespace kelto::printout::render
