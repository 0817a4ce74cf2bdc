// The per-country table: each country's locality line as the projection
// writes it into CityStateZip, its English name for labels, and the line
// read back into its parts where it reads so.

#include "model/postal_format.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "model/contact_projection.hpp"
#include "model/locality_line.hpp"
#include "model/locality_parts_print.hpp"
#include "text/ascii.hpp"
#include "text/cp437.hpp"
#include "text/to_cp437.hpp"

namespace kelto::model {
namespace {

struct CountryCase {
  const char* code;
  const char* englishName;
  LocalityParts parts;  // UTF-8
  const char* line;     // as CityStateZip shows it, in CP437 glyphs
  bool readsBack;       // the line parses back into the same parts
};

const CountryCase kCountries[] = {
    {"US", "UNITED STATES", {"Springfield", "IL", "62701"}, "Springfield IL 62701", true},
    {"CA", "CANADA", {"Ottawa", "ON", "K1A 0B1"}, "Ottawa ON K1A 0B1", true},
    // The county is no part of the United Kingdom's line.
    {"GB", "UNITED KINGDOM", {"London", "Greater London", "SW1A 1AA"}, "London SW1A 1AA", false},
    {"IE", "IRELAND", {"Dublin 2", "", "D02 X285"}, "Dublin 2 D02 X285", true},
    {"DE", "GERMANY", {"Berlin", "", "10115"}, "10115 Berlin", true},
    {"AT", "AUSTRIA", {"Wien", "", "1010"}, "1010 Wien", true},
    {"CH", "SWITZERLAND", {"Zürich", "ZH", "8001"}, "8001 Zürich", false},
    {"FR", "FRANCE", {"Paris", "", "75008"}, "75008 Paris", true},
    {"BE", "BELGIUM", {"Bruxelles", "", "1000"}, "1000 Bruxelles", true},
    {"NL", "NETHERLANDS", {"Amsterdam", "", "1012 AB"}, "1012 AB Amsterdam", true},
    // The province's abbreviation after the town reads as part of the town.
    {"IT", "ITALY", {"Roma", "RM", "00144"}, "00144 Roma RM", false},
    {"ES", "SPAIN", {"Madrid", "", "28001"}, "28001 Madrid", true},
    {"SE", "SWEDEN", {"Stockholm", "", "114 55"}, "114 55 Stockholm", true},
    {"NO", "NORWAY", {"Oslo", "", "0150"}, "0150 Oslo", true},
    {"DK", "DENMARK", {"København K", "", "1050"}, "1050 Kobenhavn K", true},
    {"FI", "FINLAND", {"Helsinki", "", "00100"}, "00100 Helsinki", true},
    {"PL", "POLAND", {"Warszawa", "", "00-950"}, "00-950 Warszawa", true},
    {"JP", "JAPAN", {"Chiyoda-ku", "Tokyo", "100-8994"}, "Chiyoda-ku, Tokyo 100-8994", true},
    {"AU", "AUSTRALIA", {"Sydney", "NSW", "2000"}, "Sydney NSW 2000", true},
    {"BR", "BRAZIL", {"Brasília", "DF", "70002-900"}, "Brasília - DF 70002-900", true},
};

Contact LivingIn(const LocalityParts& parts, std::string code, std::string country = {}) {
  Contact contact;
  contact.Name.Given = "Ann";
  contact.Name.Family = "Lee";
  PostalAddress address;
  address.StreetLines = {"1 High Street"};
  address.Locality = parts.Locality;
  address.Region = parts.Region;
  address.PostalCode = parts.PostalCode;
  address.CountryCode = std::move(code);
  address.Country = std::move(country);
  contact.Addresses.push_back(address);
  return contact;
}

LocalityParts InCp437(const LocalityParts& parts) {
  return {text::Utf8ToCp437(parts.Locality).text, text::Utf8ToCp437(parts.Region).text,
          text::Utf8ToCp437(parts.PostalCode).text};
}

TEST(CountryPostalFormat, EachCountryWritesItsLocalityLineAndReadsItBack) {
  for (const CountryCase& c : kCountries) {
    SCOPED_TRACE(c.code);
    const CountryPostalFormat* row = FindCountryByCode(c.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->EnglishName, c.englishName);
    AddressRecord record = ProjectContact(LivingIn(c.parts, c.code), 1).Record;
    std::string line = text::Cp437FromUtf8(c.line);
    EXPECT_EQ(record.CityStateZip, FitField(line, kCityStateZipWidth));
    if (c.readsBack) {
      EXPECT_EQ(ParseCityStateZip(record.CityStateZip), InCp437(c.parts));
    }
  }
}

TEST(CountryPostalFormat, TheCountryIsFoundByCodeOrWrittenName) {
  struct {
    const char* code;
    const char* country;
    const char* line;
  } cases[] = {
      {"de", "", "10115 Berlin"},           // a code in lower case
      {"", "Germany", "10115 Berlin"},      // the English name as written
      {"", " GERMANY ", "10115 Berlin"},    // in capitals, with blanks
      {"", "DE", "10115 Berlin"},           // a code where the name goes
      {"", "Deutschland", "Berlin 10115"},  // not known: the record's own order
      {"", "", "Berlin 10115"},             // no country at all
      {"ZZ", "Germany", "10115 Berlin"},    // an unknown code gives way to the name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.country);
    AddressRecord record = ProjectContact(LivingIn({"Berlin", "", "10115"}, c.code, c.country), 1).Record;
    EXPECT_EQ(std::string(text::Trim(record.CityStateZip)), c.line);
  }
}

TEST(CountryPostalFormat, EveryRowIsWellFormedAndInCodeOrder) {
  std::set<std::string> codes;
  std::string previous;
  for (const CountryPostalFormat& row : CountryPostalFormats()) {
    SCOPED_TRACE(std::string(row.Code));
    ASSERT_EQ(row.Code.size(), 2u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(row.Code[0])) &&
                std::isupper(static_cast<unsigned char>(row.Code[1])));
    EXPECT_LT(previous, row.Code);
    previous = std::string(row.Code);
    EXPECT_EQ(text::AsciiUpper(row.EnglishName), row.EnglishName);
    EXPECT_FALSE(row.EnglishName.empty());
    bool hasPart =
        row.LocalityLine.find("%T") != std::string_view::npos || row.LocalityLine.find("%z") != std::string_view::npos;
    EXPECT_TRUE(hasPart) << row.LocalityLine;
  }
  // Rows from the locales alone, not only our corrections, are there.
  ASSERT_NE(FindCountryByCode("KR"), nullptr);
  EXPECT_EQ(FindCountryByCode("KR")->EnglishName, "SOUTH KOREA");
  EXPECT_EQ(FindCountryByCode("XX"), nullptr);
  EXPECT_EQ(FindCountryByCode("DEU"), nullptr);
}

}  // namespace
}  // namespace kelto::model
