// A contact's postal label: the name on one line, the organisation, every
// street line, the locality line in each country's form and the country's
// name when the label leaves home; never a line for a part that is empty.

#include "model/postal_label.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelto::model {
namespace {

using Lines = std::vector<std::string>;

PostalAddress AddressIn(std::string code, std::string locality, std::string region, std::string postalCode) {
  PostalAddress address;
  address.StreetLines = {"1 High Street"};
  address.Locality = std::move(locality);
  address.Region = std::move(region);
  address.PostalCode = std::move(postalCode);
  address.CountryCode = std::move(code);
  return address;
}

Contact Person(std::string given, std::string family) {
  Contact contact;
  contact.Name.Given = std::move(given);
  contact.Name.Family = std::move(family);
  return contact;
}

Contact AnnLeeAt(const PostalAddress& address) {
  Contact contact = Person("Ann", "Lee");
  contact.Addresses.push_back(address);
  return contact;
}

struct CountryCase {
  PostalAddress address;
  const char* locality;  // the label's locality line
  const char* country;   // its country line, printed when home is elsewhere
};

const CountryCase kCountries[] = {
    {AddressIn("US", "Springfield", "IL", "62701"), "Springfield IL 62701", "UNITED STATES"},
    {AddressIn("CA", "Ottawa", "ON", "K1A 0B1"), "Ottawa ON K1A 0B1", "CANADA"},
    // The county is no part of the United Kingdom's line.
    {AddressIn("GB", "London", "Greater London", "SW1A 1AA"), "London SW1A 1AA", "UNITED KINGDOM"},
    {AddressIn("IE", "Dublin 2", "", "D02 X285"), "Dublin 2 D02 X285", "IRELAND"},
    {AddressIn("DE", "Berlin", "", "10115"), "10115 Berlin", "GERMANY"},
    {AddressIn("AT", "Wien", "", "1010"), "1010 Wien", "AUSTRIA"},
    {AddressIn("CH", "Zürich", "ZH", "8001"), "8001 Zürich", "SWITZERLAND"},
    {AddressIn("FR", "Paris", "", "75008"), "75008 Paris", "FRANCE"},
    {AddressIn("BE", "Bruxelles", "", "1000"), "1000 Bruxelles", "BELGIUM"},
    {AddressIn("NL", "Amsterdam", "", "1012 AB"), "1012 AB Amsterdam", "NETHERLANDS"},
    {AddressIn("IT", "Roma", "RM", "00144"), "00144 Roma RM", "ITALY"},
    {AddressIn("ES", "Madrid", "", "28001"), "28001 Madrid", "SPAIN"},
    {AddressIn("SE", "Stockholm", "", "114 55"), "114 55 Stockholm", "SWEDEN"},
    {AddressIn("NO", "Oslo", "", "0150"), "0150 Oslo", "NORWAY"},
    // As written: the label is UTF-8, not the record's code page 437.
    {AddressIn("DK", "København K", "", "1050"), "1050 København K", "DENMARK"},
    {AddressIn("FI", "Helsinki", "", "00100"), "00100 Helsinki", "FINLAND"},
    {AddressIn("PL", "Warszawa", "", "00-950"), "00-950 Warszawa", "POLAND"},
    {AddressIn("JP", "Chiyoda-ku", "Tokyo", "100-8994"), "Chiyoda-ku, Tokyo 100-8994", "JAPAN"},
    {AddressIn("AU", "Sydney", "NSW", "2000"), "Sydney NSW 2000", "AUSTRALIA"},
    {AddressIn("BR", "Brasília", "DF", "70002-900"), "Brasília - DF 70002-900", "BRAZIL"},
    // The post of each needs the postal code after the town.
    {AddressIn("CN", "北京", "", "100022"), "北京 100022", "CHINA"},
    {AddressIn("TW", "Taipei City", "", "100"), "Taipei City 100", "TAIWAN"},
};

TEST(PostalLabelTest, EachCountryHasItsLocalityLineAndItsNameAbroadOnly) {
  for (const CountryCase& c : kCountries) {
    SCOPED_TRACE(c.address.CountryCode);
    const Contact contact = AnnLeeAt(c.address);
    // From elsewhere (a home the table has no row for is no country), and
    // with no home known, every country is named; from home it is not.
    for (const char* home : {"", "ZW", "zw"}) {
      const PostalLabel abroad = PostalLabelOf(contact, home);
      EXPECT_EQ(abroad.Lines, (Lines{"Ann Lee", "1 High Street", c.locality, c.country})) << "home " << home;
      EXPECT_EQ(abroad.PostalCode, c.address.PostalCode);
      EXPECT_EQ(abroad.Country, c.address.CountryCode);
    }
    EXPECT_EQ(PostalLabelOf(contact, c.address.CountryCode).Lines, (Lines{"Ann Lee", "1 High Street", c.locality}));
  }
}

TEST(PostalLabelTest, TheCountryIsFoundByItsNameAsWrittenAndAnUnknownOneKeptInCapitals) {
  struct Case {
    const char* country;  // as written, no code
    const char* home;
    Lines tail;  // the locality line and the country line
    const char* code;
  };
  const Case cases[] = {
      {"Canada", "US", {"Ottawa ON K1A 0B1", "CANADA"}, "CA"},
      {"canada", "CA", {"Ottawa ON K1A 0B1"}, "CA"},
      // The names people write for their own country are no abroad.
      {"USA", "US", {"Ottawa ON K1A 0B1"}, "US"},
      {"United States of America", "US", {"Ottawa ON K1A 0B1"}, "US"},
      {"UK", "", {"Ottawa K1A 0B1", "UNITED KINGDOM"}, "GB"},
      // Unknown: the record's own order, and the name as the contact has it.
      {"Ruritania", "CA", {"Ottawa ON K1A 0B1", "RURITANIA"}, ""},
      {"Ελλάδα", "", {"Ottawa ON K1A 0B1", "ΕΛΛΆΔΑ"}, ""},
      {"", "US", {"Ottawa ON K1A 0B1"}, ""},
      {"", "", {"Ottawa ON K1A 0B1"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    PostalAddress address = AddressIn("", "Ottawa", "ON", "K1A 0B1");
    address.Country = c.country;
    const PostalLabel label = PostalLabelOf(AnnLeeAt(address), c.home);
    Lines expected{"Ann Lee", "1 High Street"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(label.Lines, expected);
    EXPECT_EQ(label.Country, c.code);
  }
}

TEST(PostalLabelTest, TheNameIsOneLineAndTheOrganisationItsOwnBesideAPerson) {
  struct Case {
    const char* what;
    ContactName name;
    const char* organization;
    Lines lines;  // before the address
    const char* who;
  };
  const Case cases[] = {
      {"every part", {"Dr.", "Mary", "Ann", "St John", "Jr.", "ignored"}, "", {"Dr. Mary Ann St John Jr."}, nullptr},
      {"given and family", {"", "Mary", "", "Major", "", ""}, "", {"Mary Major"}, nullptr},
      {"blank parts", {"  ", " Mary ", "\t", "Major", " ", ""}, "", {"Mary Major"}, nullptr},
      {"family alone", {"", "", "", "Major", "", ""}, "", {"Major"}, nullptr},
      {"person and organisation", {"", "Mary", "", "Major", "", ""}, "Acme Ltd", {"Mary Major", "Acme Ltd"}, nullptr},
      {"organisation alone", {}, "Acme Ltd", {"Acme Ltd"}, nullptr},
      {"organisation and its own name", {"", "", "", "", "", "Acme Ltd"}, "Acme Ltd", {"Acme Ltd"}, nullptr},
      {"formatted alone", {"", "", "", "", "", "Mary Major"}, "", {"Mary Major"}, nullptr},
      {"formatted and organisation", {"", "", "", "", "", "Mary Major"}, "Acme", {"Mary Major", "Acme"}, nullptr},
      {"no name at all", {}, " ", {}, ""},
      // Written in Han, kana or Hangul, a name is the family's first, unspaced.
      {"a Han name", {"", "小明", "", "王", "", ""}, "", {"王小明"}, nullptr},
      {"a Japanese name", {"", "太郎", "", "山田", "", ""}, "", {"山田太郎"}, nullptr},
      {"a Korean name", {"", "민수", "", "김", "", ""}, "", {"김민수"}, nullptr},
      {"a family name in Han alone", {"", "", "", "王", "", ""}, "", {"王"}, nullptr},
      {"one part in Latin letters", {"", "Ming", "", "王", "", ""}, "", {"Ming 王"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contact contact;
    contact.Name = c.name;
    contact.Organization = c.organization;
    contact.Addresses.push_back(AddressIn("US", "Troy", "NY", "12180"));
    const PostalLabel label = PostalLabelOf(contact, "US");
    Lines expected = c.lines;
    expected.insert(expected.end(), {"1 High Street", "Troy NY 12180"});
    EXPECT_EQ(label.Lines, expected);
    EXPECT_EQ(label.Name, c.who ? c.who : c.lines.front());
  }
}

TEST(PostalLabelTest, EveryStreetLineIsItsOwnAndEmptyPartsHaveNoLine) {
  struct Case {
    const char* what;
    std::vector<std::string> streets;
    const char* locality;
    const char* region;
    const char* postalCode;
    Lines lines;  // after the name
  };
  const Case cases[] = {
      {"two street values",
       {"3585 Washington Blvd", "Apt 9"},
       "Troy",
       "NY",
       "12180",
       {"3585 Washington Blvd", "Apt 9", "Troy NY 12180"}},
      {"one value of several lines",
       {"c/o Ann Lee\r\n3585 Washington Blvd\nApt 9\rRear"},
       "Troy",
       "NY",
       "12180",
       {"c/o Ann Lee", "3585 Washington Blvd", "Apt 9", "Rear", "Troy NY 12180"}},
      {"blank street values and lines",
       {"", "  ", "\n1 Elm St\n\n", " "},
       "Troy",
       "NY",
       "12180",
       {"1 Elm St", "Troy NY 12180"}},
      {"no region", {"1 Elm St"}, "Troy", "", "12180", {"1 Elm St", "Troy 12180"}},
      {"no locality line at all", {"1 Elm St"}, " ", "", "", {"1 Elm St"}},
      {"no street", {}, "Troy", "NY", "12180", {"Troy NY 12180"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PostalAddress address = AddressIn("US", c.locality, c.region, c.postalCode);
    address.StreetLines = c.streets;
    Lines expected{"Ann Lee"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(PostalLabelOf(AnnLeeAt(address), "US").Lines, expected);
  }
  // No address: the name alone, nothing to sort by.
  const PostalLabel nameOnly = PostalLabelOf(Person("Ann", "Lee"), "");
  EXPECT_EQ(nameOnly.Lines, Lines{"Ann Lee"});
  EXPECT_EQ(nameOnly.PostalCode, "");
}

TEST(PostalLabelTest, TheFirstAddressIsTheLabels) {
  Contact contact = AnnLeeAt(AddressIn("DE", "Berlin", "", "10115"));
  contact.Addresses.push_back(AddressIn("US", "Troy", "NY", "12180"));
  const PostalLabel label = PostalLabelOf(contact, "US");
  EXPECT_EQ(label.Lines, (Lines{"Ann Lee", "1 High Street", "10115 Berlin", "GERMANY"}));
  EXPECT_EQ(label.PostalCode, "10115");
  EXPECT_EQ(label.Country, "DE");
}

}  // namespace
}  // namespace kelto::model
