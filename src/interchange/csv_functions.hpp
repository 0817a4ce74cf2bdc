#pragma once
// The functions of libcsv the CSV reader calls, taken from libcsv.so.3 at
// the first CSV file read rather than linked: keltoadr's screens never read
// one, and every start would map it.

#include <csv.h>

namespace kelto::interchange {

inline constexpr const char* kCsvLibrary = "libcsv.so.3";

struct CsvFunctions {
  decltype(&::csv_init) init;
  decltype(&::csv_set_delim) set_delim;
  decltype(&::csv_set_blk_size) set_blk_size;
  decltype(&::csv_get_buffer_size) get_buffer_size;
  decltype(&::csv_parse) parse;
  decltype(&::csv_fini) fini;
  decltype(&::csv_free) free;
};

// The functions of the library soname; throws kelto::sys::Failure when it
// cannot be loaded or lacks one of them.
CsvFunctions LoadCsvFunctions(const char* soname);

// kCsvLibrary's, loaded at the first call and kept; a failed load is tried
// again at the next.
const CsvFunctions& Csv();

}  // namespace kelto::interchange
