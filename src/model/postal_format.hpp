#pragma once
// How each country writes the line of an address that holds the town, and
// the country's English name in capitals for the country line of a label.
// The table is written at build time from glibc's locale sources, corrected
// by rows of our own (tools/gen-postal-formats, tools/postal-format-
// corrections), so the result does not depend on the locales a machine has.

#include <span>
#include <string_view>

#include "model/contact.hpp"

namespace kelto::model {

// A locality line's form: %T the town, %S the region, %z the postal code,
// anything else written as it stands ("%T %S %z", "%z %T").
struct CountryPostalFormat {
  std::string_view Code;          // ISO 3166-1 alpha-2, upper case
  std::string_view EnglishName;   // UTF-8, in capitals: "GERMANY"
  std::string_view LocalityLine;  // "%z %T"
};

// The form of an address whose country is not known: the record's own
// field is city, state and ZIP code in that order.
inline constexpr std::string_view kUnknownCountryLocalityLine = "%T %S %z";

// Every row, by code.
std::span<const CountryPostalFormat> CountryPostalFormats();

// The row of an alpha-2 code in either case, or nullptr.
const CountryPostalFormat* FindCountryByCode(std::string_view code);

// The row of an address's country: its code, else its country as written
// when that is a code, an English name or a common other name ("USA",
// "UK") in any case ("Canada"); nullptr when neither is known.
const CountryPostalFormat* FindCountryOf(const PostalAddress& address);

}  // namespace kelto::model
