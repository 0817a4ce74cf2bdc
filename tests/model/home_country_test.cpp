/*
 * Checks that a country setting wins over the locale, in small letters or capitals, and that a
 * setting naming no country, such as "zz", gives an empty result instead of falling back to the
 * locale.
 */
#include "model/home_country.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace kelto::model {
namespace {

TEST(HomeCountryTest, FromTheSettingElseTheLocalesTerritory) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "en_CA.UTF-8", "CA"},
      {"", "de_DE@euro", "DE"},
      {"", "sr_RS.UTF-8@latin", "RS"},
      {"de", "en_US.UTF-8", "DE"},
      {"GB", "", "GB"},
      {"", "C.UTF-8", ""},
      {"", "POSIX", ""},
      {"", "", ""},
      {"", "en_XX.UTF-8", ""},
      {"zz", "en_US.UTF-8", ""},
  };
  for (const auto& [kelto, locale, expected] : cases)
    EXPECT_EQ(HomeCountryFrom(kelto, locale), expected) << "'" << kelto << "' '" << locale << "'";
}

}  // namespace
}  // namespace kelto::model
