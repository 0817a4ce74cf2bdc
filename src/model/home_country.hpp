#pragma once
// The country the user posts from, which a label leaves off an address and
// a phone number without a country code is read in: KELTO_COUNTRY (an
// ISO 3166-1 alpha-2 code, "de" or "DE"), else the territory of the
// user's locale (LC_ALL, LC_ADDRESS, LANG in that order, as the C library
// chooses: "en_CA.UTF-8" gives "CA"). "" when neither names one.

#include <optional>
#include <string>
#include <string_view>

namespace kelto::model {

// From the environment of this process.
std::string HomeCountry();

// KELTO_COUNTRY's value when it is set and names no country the postal
// table knows, which HomeCountry takes as no home country at all: a
// command that prints addresses refuses it rather than print every
// country.
std::optional<std::string> UnknownCountrySetting();

// The same from given values, for tests: kelto is KELTO_COUNTRY's value,
// locale the first of LC_ALL, LC_ADDRESS and LANG that is set.
std::string HomeCountryFrom(std::string_view kelto, std::string_view locale);

}  // namespace kelto::model
