#include "printer/replacement_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "system/unique_descriptor.hpp"

namespace kelto::printer {
namespace {

[[noreturn]] void Fail(int err, const std::string& path) {
  throw std::system_error(err, std::generic_category(), path);
}

// ".NAME.XXXXXX" in target's folder: hidden, and never taken for a picture
// of the printer's numbered ones.
std::string TemplateBeside(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, name) + "." + target.substr(name) + ".XXXXXX";
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : path_(TemplateBeside(target)) {
  sys::UniqueDescriptor file(::mkostemp(path_.data(), O_CLOEXEC));
  if (!file) Fail(errno, target);
  // As the programs make their other files; mkostemp gives the owner alone.
  if (::fchmod(file.Get(), 0644) != 0 || file.Close() != 0) {
    int err = errno;
    ::unlink(path_.c_str());
    Fail(err, target);
  }
}

ReplacementFile::~ReplacementFile() {
  if (!placed_) ::unlink(path_.c_str());
}

void ReplacementFile::PutInPlace(const std::string& target) {
  if (::rename(path_.c_str(), target.c_str()) != 0) Fail(errno, target);
  placed_ = true;
}

}  // namespace kelto::printer
