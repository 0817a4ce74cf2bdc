/*
 * Picks a country code from the environment and passes it through the postal table, so the result
 * is the table's own spelling or empty.
 */
#include "model/home_country.hpp"

#include <cstdlib>

#include "model/postal_format.hpp"

namespace kelto::model {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  // A string_view must not be built from null, so an unset variable reads the same as an empty
  // one.
  return value ? value : "";
}

// "en_CA.UTF-8@euro" -> "CA"; a locale without a territory ("C", "POSIX",
// "C.UTF-8") gives none.
std::string_view TerritoryOf(std::string_view locale) {
  std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  // Without a "." or "@" the search gives npos and substr keeps the whole rest: "de_DE" gives
  // "DE".
  return rest.substr(0, rest.find_first_of(".@"));
}

std::string KnownCode(std::string_view code) {
  const CountryPostalFormat* country = FindCountryByCode(code);
  return country ? std::string(country->Code) : std::string();
}

}  // namespace

std::string HomeCountryFrom(std::string_view kelto, std::string_view locale) {
  // A set but unknown code gives "" and does not fall back to the locale.
  if (!kelto.empty()) return KnownCode(kelto);
  return KnownCode(TerritoryOf(locale));
}

std::string HomeCountry() {
  std::string_view locale = Variable("LC_ALL");
  if (locale.empty()) locale = Variable("LC_ADDRESS");
  if (locale.empty()) locale = Variable("LANG");
  return HomeCountryFrom(Variable("KELTO_COUNTRY"), locale);
}

std::optional<std::string> UnknownCountrySetting() {
  std::string_view setting = Variable("KELTO_COUNTRY");
  if (setting.empty() || FindCountryByCode(setting)) return std::nullopt;
  return std::string(setting);
}

}  // namespace kelto::model
