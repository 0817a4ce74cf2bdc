#pragma once
// The package's plugins: shared objects of its own, loaded the first time
// their job comes, so that the libraries they bring cost nothing to the runs
// that never need them (the print service, the joining of PDFs, the
// transliteration of scripts).

namespace kelto::sys {

// The function symbol of the plugin file, found beside the running program
// or in ../lib/kelto as installed (the callers keep what it gives); nullptr
// when the plugin or the symbol is not there.
void* LoadPluginFunction(const char* file, const char* symbol);

// The same as the function pointer type the plugin's header declares for
// it, so that no caller casts the symbol itself.
template <typename Function>
Function PluginFunction(const char* file, const char* symbol) {
  return reinterpret_cast<Function>(LoadPluginFunction(file, symbol));
}

}  // namespace kelto::sys
