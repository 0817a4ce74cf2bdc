/*
 * Builds each path from the environment anew at every call, keeping no copy.
 */
#include "model/data_directory.hpp"

#include <unistd.h>

#include <cstdlib>

namespace kelto::model {

std::string DataDirectory() {
  const char* dir = std::getenv("KELTO_DATA");
  return dir && *dir ? dir : ".";
}

std::string DataFilePath(std::string_view name) { return DataDirectory() + "/" + std::string(name); }

// F_OK tests existence alone, so a file that cannot be read still counts.
bool DataFileExists(std::string_view name) { return access(DataFilePath(name).c_str(), F_OK) == 0; }

}  // namespace kelto::model
