#pragma once
// The line of an address that holds the town, written in a country's form
// (postal_format.hpp) and read back from the record's CityStateZip.

#include <string>
#include <string_view>

namespace kelto::model {

struct LocalityParts {
  std::string Locality;  // town or city
  std::string Region;    // state, province, county
  std::string PostalCode;

  bool operator==(const LocalityParts&) const = default;
};

// The parts in form's order; an empty part is left out with the text that
// leads up to it ("%T, %S %z" without a region: "Springfield 62701"). The
// parts are bytes in any encoding; form's own text is ASCII.
std::string FormatLocalityLine(std::string_view form, const LocalityParts& parts);

// A CityStateZip split where it reads as a locality line of a known form:
// "Springfield IL 62701", "Ottawa ON K1A 0B1", "SYDNEY NSW 2000", "London SW1A
// 1AA", "10115 Berlin", "1012 AB Amsterdam", "114 55 Stockholm", "00-950
// Warszawa", "Chiyoda-ku, Tokyo 100-8994", "Brasília - DF 70002-900";
// otherwise the whole line, trimmed, as the locality. Case matters: a region
// is an abbreviation in capitals.
LocalityParts ParseCityStateZip(std::string_view line);

}  // namespace kelto::model
