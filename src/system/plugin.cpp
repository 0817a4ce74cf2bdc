/*
 * Tries two places in order and takes the symbol from the first file that loads; a symbol missing
 * there does not lead on to the second.
 */
#include "system/plugin.hpp"

#include <dlfcn.h>

#include <string>

#include "system/program_directory.hpp"

namespace kelto::sys {

void* LoadPluginFunction(const char* file, const char* symbol) {
  const std::string dir = RunningProgramDirectory();
  for (const std::string& place : {dir + "/" + file, dir + "/../lib/kelto/" + file}) {
    if (void* plugin = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return ::dlsym(plugin, symbol);
  }
  return nullptr;
}

}  // namespace kelto::sys
