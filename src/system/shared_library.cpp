/*
 * Opens a library and looks up its symbols, turning each refusal by the loader into a Failure with
 * the loader's own text.
 */
#include "system/shared_library.hpp"

#include <dlfcn.h>

#include <utility>

#include "system/failure.hpp"

namespace kelto::sys {
namespace {

std::string LoaderError() {
  const char* error = ::dlerror();
  return error ? error : "unknown error";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string soname)
    : soname_(std::move(soname)), handle_(::dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) throw Failure("cannot load " + soname_ + ": " + LoaderError(), "SharedLibrary");
}

// Any older loader error is cleared before the lookup, so the text thrown belongs to this symbol.
void* SharedLibrary::Symbol(const char* name) const {
  ::dlerror();
  void* symbol = ::dlsym(handle_, name);
  if (!symbol) throw Failure(soname_ + " has no " + name + ": " + LoaderError(), "SharedLibrary");
  return symbol;
}

}  // namespace kelto::sys
