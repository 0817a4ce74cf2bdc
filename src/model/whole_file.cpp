#include "model/whole_file.hpp"

#include <system_error>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "system/replaced_file.hpp"

namespace kelto::model {

void ReplaceWholeFile(const char* name, mode_t mode, const std::function<void(int fd)>& fill, const char* operation) {
  try {
    sys::ReplacedFile file(DataFilePath(name), sys::AtLink::ReplaceLink, mode);
    fill(file.Descriptor());
    file.Commit();
  } catch (const std::system_error& e) {
    ThrowFileFailure(e.code().value(), operation);
  }
}

}  // namespace kelto::model
