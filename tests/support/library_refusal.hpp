#pragma once
// The check shared by the libraries opened by name: each soname given,
// missing or not the library, is refused by load with an Error whose text
// starts with the words given for it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kelto::test {

template <class Error, class Load>
void ExpectLibrariesRefused(Load load, std::initializer_list<std::pair<const char*, const char*>> cases) {
  for (const auto& [soname, told] : cases) {
    SCOPED_TRACE(soname);
    try {
      load(soname);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(told)) << e.what();
    }
  }
}

}  // namespace kelto::test
