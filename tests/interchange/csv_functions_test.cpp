// libcsv opened at the first CSV file read instead of linked: a library
// that is missing or is not libcsv is a Failure that names it, which the
// commands print as they print a file that cannot be read.

#include "interchange/csv_functions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "system/failure.hpp"

namespace kelto::test {
namespace {

TEST(CsvFunctions, ALibraryMissingOrNotLibcsvIsAFailureNamingIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"libcsv-not-installed.so.3", "cannot load libcsv-not-installed.so.3: "},
      {"libc.so.6", "libc.so.6 has no csv_init: "},
  };
  for (const auto& [soname, told] : cases) {
    SCOPED_TRACE(soname);
    try {
      interchange::LoadCsvFunctions(soname);
      ADD_FAILURE() << "loaded";
    } catch (const sys::Failure& failure) {
      EXPECT_TRUE(failure.Message().starts_with(told)) << failure.Message();
    }
  }
}

}  // namespace
}  // namespace kelto::test
