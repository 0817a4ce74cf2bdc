#include "model/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

// A file beside name made by this call: mkostemp opens a fresh name with
// O_EXCL, so it is never a link or a file anyone placed there before. Its
// descriptor; its name goes to path.
int CreateTemp(const char* name, mode_t mode, std::string& path, const char* operation) {
  path = DataFilePath(std::string(name) + ".XXXXXX");  // mkostemp fills in the X
  sys::UniqueDescriptor temp(mkostemp(path.data(), O_CLOEXEC));
  if (!temp) ThrowFileFailure(errno, operation);
  if (fchmod(temp.Get(), mode) != 0) {
    int err = errno;
    unlink(path.c_str());
    ThrowFileFailure(err, operation);
  }
  return temp.Release();
}

}  // namespace

void ReplaceWholeFile(const char* name, mode_t mode, const std::function<void(int fd)>& fill, const char* operation) {
  std::string temp;
  sys::UniqueDescriptor file(CreateTemp(name, mode, temp, operation));
  try {
    fill(file.Get());
    if (file.Close() != 0) ThrowFileFailure(errno, operation);
    if (rename(temp.c_str(), DataFilePath(name).c_str()) != 0) ThrowFileFailure(errno, operation);
  } catch (const sys::Failure&) {
    unlink(temp.c_str());
    throw;
  }
}

}  // namespace kelto::model
