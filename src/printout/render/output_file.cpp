/*
 * Gathers the small chunks cairo hands over into blocks and passes them to a replaced file or to
 * standard output. A std::system_error from a flush must not cross cairo's C frames, so Write
 * keeps its errno in error_ and Finish throws it once cairo has returned. Finish also writes the
 * last partial block, and only then commits the file.
 */
#include "printout/render/output_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace kelto::printout::render {
namespace {

constexpr std::size_t kGathered = 64 * 1024;

void WriteToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    // A signal that comes before any byte is written is no failure; the same bytes are tried
    // again.
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) throw std::system_error(errno, std::generic_category(), "standard output");
    // write may take only part of the bytes, on a pipe for instance.
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path != kStandardOutput) file_.emplace(path, sys::AtLink::Follow);
}

cairo_status_t OutputFile::Write(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<OutputFile*>(closure);
  if (self->error_) return CAIRO_STATUS_WRITE_ERROR;
  self->pending_.append(reinterpret_cast<const char*>(data), length);
  if (self->pending_.size() < kGathered) return CAIRO_STATUS_SUCCESS;
  try {
    self->Flush();
  } catch (const std::system_error& e) {  // cairo is C: the failure waits for Finish
    self->error_ = e.code().value();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

void OutputFile::Flush() {
  if (file_)
    file_->Write(pending_);
  else
    WriteToStandardOutput(pending_);
  pending_.clear();
}

void OutputFile::Finish(cairo_status_t status) {
  // Tested before status, which would only say that a write failed.
  if (error_) Fail(error_);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  Flush();
  if (file_) file_->Commit();
}

void OutputFile::Fail(int err) {
  throw std::system_error(err, std::generic_category(), file_ ? path_ : "standard output");
}

}  // namespace kelto::printout::render
