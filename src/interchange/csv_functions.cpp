#include "interchange/csv_functions.hpp"

#include "system/shared_library.hpp"

namespace kelto::interchange {

// Each member takes the library's function of its own name, so the type
// and the symbol cannot drift apart.
#define KELTO_CSV_FUNCTION(name) library.Function<decltype(&::csv_##name)>("csv_" #name)

CsvFunctions LoadCsvFunctions(const char* soname) {
  const sys::SharedLibrary library(soname);
  return {
      KELTO_CSV_FUNCTION(init),         KELTO_CSV_FUNCTION(set_delim),
      KELTO_CSV_FUNCTION(set_blk_size), KELTO_CSV_FUNCTION(get_buffer_size),
      KELTO_CSV_FUNCTION(parse),        KELTO_CSV_FUNCTION(fini),
      KELTO_CSV_FUNCTION(free),
  };
}

#undef KELTO_CSV_FUNCTION

const CsvFunctions& Csv() {
  static const CsvFunctions functions = LoadCsvFunctions(kCsvLibrary);
  return functions;
}

}  // namespace kelto::interchange
