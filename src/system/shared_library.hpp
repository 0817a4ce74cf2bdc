#pragma once
// A shared library of the system opened by its soname the first time its
// job comes, and the functions of it that a caller names. The libraries a
// few commands need (the contact store's SQLite, the label templates'
// libxml2) are opened so rather than linked, so that a start that never
// needs them does not map them and the libraries they bring.

#include <string>

namespace kelto::sys {

class SharedLibrary {
 public:
  // Throws Failure naming soname and why the loader refused it.
  explicit SharedLibrary(std::string soname);

  // The named function of the library as type F (a pointer to function);
  // throws Failure naming the library and the symbol when it has none.
  template <class F>
  F Function(const char* name) const {
    return reinterpret_cast<F>(Symbol(name));
  }
  // The address of the named symbol, never nullptr (Failure instead).
  void* Symbol(const char* name) const;

 private:
  std::string soname_;
  void* handle_;  // kept open for the life of the process
};

}  // namespace kelto::sys
