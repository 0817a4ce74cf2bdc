// A system library opened by its soname: the functions it has come back
// callable, and a library or a symbol that is not there is a Failure that
// names it, never a null pointer to call.

#include "system/shared_library.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "system/failure.hpp"

namespace kelto::test {
namespace {

TEST(SharedLibrary, GivesTheNamedFunctionCallable) {
  const sys::SharedLibrary libc("libc.so.6");
  auto length = libc.Function<decltype(&std::strlen)>("strlen");
  EXPECT_EQ(length("eleven char"), 11u);
}

struct Refusal {
  const char* soname;
  const char* symbol;  // nullptr: the library itself is refused
  const char* told;    // what the Failure's message starts with
};

TEST(SharedLibrary, RefusesWhatIsNotThereWithItsName) {
  const Refusal cases[] = {
      {"libkelto-not-installed.so.0", nullptr, "cannot load libkelto-not-installed.so.0: "},
      {"/nonexistent/libc.so.6", nullptr, "cannot load /nonexistent/libc.so.6: "},
      {"libc.so.6", "sqlite3_open_v2", "libc.so.6 has no sqlite3_open_v2: "},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string(c.soname) + " " + (c.symbol ? c.symbol : ""));
    try {
      const sys::SharedLibrary library(c.soname);
      ASSERT_NE(c.symbol, nullptr) << "the library was loaded";
      library.Symbol(c.symbol);
      ADD_FAILURE() << "the symbol was found";
    } catch (const sys::Failure& failure) {
      EXPECT_TRUE(failure.Message().starts_with(c.told)) << failure.Message();
      EXPECT_GT(failure.Message().size(), std::strlen(c.told)) << "the loader's reason is left out";
    }
  }
}

}  // namespace
}  // namespace kelto::test
