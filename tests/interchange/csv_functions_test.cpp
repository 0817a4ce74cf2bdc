// libcsv opened at the first CSV file read instead of linked: a library
// that is missing or is not libcsv is a Failure that names it, which the
// commands print as they print a file that cannot be read.

#include "interchange/csv_functions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "system/failure.hpp"
#include "support/library_refusal.hpp"

namespace kelto::test {
namespace {

TEST(CsvFunctions, ALibraryMissingOrNotLibcsvIsAFailureNamingIt) {
  ExpectLibrariesRefused<sys::Failure>(interchange::LoadCsvFunctions,
                                       {
                                           {"libcsv-not-installed.so.3", "cannot load libcsv-not-installed.so.3: "},
                                           {"libc.so.6", "libc.so.6 has no csv_init: "},
                                       });
}

}  // namespace
}  // namespace kelto::test
