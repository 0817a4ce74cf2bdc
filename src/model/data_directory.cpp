#include "model/data_directory.hpp"

#include <cstdlib>

namespace kelto::model {

std::string DataDirectory() {
  const char* dir = std::getenv("KELTO_DATA");
  return dir && *dir ? dir : ".";
}

std::string DataFilePath(std::string_view name) { return DataDirectory() + "/" + std::string(name); }

}  // namespace kelto::model
