// A contact projected onto its record: which name goes where, the street
// lines, the code page 437 conversion and cut, and what each field lost.

#include "model/contact_projection.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/ascii.hpp"
#include "text/cp437.hpp"

namespace kelto::model {
namespace {

// Record fields are padded with blanks to a fixed width, so they are trimmed before being compared
// with the short expected text.
std::string Shown(const std::string& field) { return std::string(text::Trim(field)); }

Contact Named(std::string given, std::string family, std::string organization = {}, std::string formatted = {}) {
  Contact contact;
  contact.Name.Given = std::move(given);
  contact.Name.Family = std::move(family);
  contact.Organization = std::move(organization);
  contact.Name.Formatted = std::move(formatted);
  return contact;
}

// With both a given and a family name, each goes to its own field. Otherwise a single name goes to
// LastName and FirstName stays blank. The "blank family" case also shows the order of choice: the
// given name Mary is taken before the organisation Acme.
TEST(ProjectContact, APersonsNamesOrTheOneNameAloneInLastName) {
  struct {
    const char* why;
    Contact contact;
    const char* first;
    const char* last;
  } cases[] = {
      {"given and family", Named("Mary", "St John", "Acme", "Dr. Mary St John"), "Mary", "St John"},
      {"family only", Named("", "Lee"), "", "Lee"},
      {"given only", Named("Cher", "", "", "Cher"), "", "Cher"},
      {"organisation only", Named("", "", "Acme Widgets"), "", "Acme Widgets"},
      {"formatted only", Named("", "", "", "The Doctor"), "", "The Doctor"},
      {"blank family is none", Named("Mary", "  ", "Acme"), "", "Mary"},
      {"blanks trimmed", Named("  Ann ", " Lee\n"), "Ann", "Lee"},
      {"nothing at all", Named("", ""), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    AddressRecord record = ProjectContact(c.contact, 7).Record;
    EXPECT_EQ(Shown(record.FirstName), c.first);
    EXPECT_EQ(Shown(record.LastName), c.last);
    // The untrimmed sizes are checked as well, since a field keeps its full width even when there
    // is nothing to put in it.
    EXPECT_EQ(record.FirstName.size(), kFirstNameWidth);
    EXPECT_EQ(record.LastName.size(), kLastNameWidth);
    EXPECT_EQ(record.RecordNo, 7);
  }
}

// "Christopher" has 11 letters and is cut to 10, "Featherstonehaugh" has 17 and is cut to 15. In
// "Żółć" the ó exists in code page 437 and stays, while the other three letters turn into plain
// ones. Signs without a replacement are dropped, and NothingShown is added only when no sign is
// left.
TEST(ProjectContact, NamesAreConvertedCutAndTheirLossesSaid) {
  struct {
    const char* why;
    Contact contact;
    const char* first;  // as the CP437 glyphs look
    const char* last;
    FieldLoss firstLoss, lastLoss;
  } cases[] = {
      // clang-format off
      {"fits as it is", Named("Zoë", "Müller"), "Zoë", "Müller", {}, {}},
      {"longer than the field", Named("Christopher", "Featherstonehaugh"), "Christophe", "Featherstonehau",
       {.Cut = true}, {.Cut = true}},
      {"Greek romanised whole", Named("Σωκράτης", "Παπαδόπουλος"), "Sokratis", "Papadopoulos",
       {.Transliterated = true}, {.Transliterated = true}},
      {"Polish letters", Named("Łukasz", "Żółć"), "Lukasz", "Zólc", {.Transliterated = true},
       {.Transliterated = true}},
      {"no letter code page 437 can show", Named("", "😀🎉"), "", "", {}, {.Dropped = true, .NothingShown = true}},
      {"some signs dropped", Named("", "😀 Wang"), "", "Wang", {}, {.Dropped = true}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ContactProjection projection = ProjectContact(c.contact, 1);
    // The expected names are written in UTF-8 here but the record holds code page 437, where ë is
    // a single byte, so they are converted before comparing.
    EXPECT_EQ(Shown(projection.Record.FirstName), text::Cp437FromUtf8(c.first));
    EXPECT_EQ(Shown(projection.Record.LastName), text::Cp437FromUtf8(c.last));
    // The whole FieldLoss is compared, so a flag that the case does not name must be unset.
    EXPECT_EQ(projection.Loss(RecordField::FirstName), c.firstLoss);
    EXPECT_EQ(projection.Loss(RecordField::LastName), c.lastLoss);
  }
}

// A United States address whose locality line is the same for any street lines, so a test can vary
// the street alone.
Contact WithStreet(std::vector<std::string> lines) {
  Contact contact = Named("Ann", "Lee");
  PostalAddress address;
  address.StreetLines = std::move(lines);
  address.Locality = "Springfield";
  address.Region = "IL";
  address.PostalCode = "62701";
  address.CountryCode = "US";
  contact.Addresses.push_back(address);
  return contact;
}

// The street field holds 25 characters. "123 Main Street" and "Suite 400" need 15 + 1 + 9 = 25 and
// fit exactly; "Suite 4000" would make 26, so the second line is left out whole instead of being
// cut inside. A third line is not used even where there is room: "1 A St Apt 2 Rear" would take
// only 17. Both omissions are reported as Cut.
TEST(ProjectContact, TheSecondStreetLineJoinsTheFirstWhenBothFit) {
  struct {
    const char* why;
    std::vector<std::string> lines;
    const char* street;
    bool cut;
  } cases[] = {
      {"one line", {"123 Main St"}, "123 Main St", false},
      {"both fit", {"123 Main St", "Apt 10"}, "123 Main St Apt 10", false},
      {"both fit exactly", {"123 Main Street", "Suite 400"}, "123 Main Street Suite 400", false},
      {"the second does not fit", {"123 Main Street", "Suite 4000"}, "123 Main Street", true},
      {"an empty first line", {"", "Apt 10"}, "Apt 10", false},
      {"an empty second line", {"123 Main St", " "}, "123 Main St", false},
      {"a third line is left out", {"1 A St", "Apt 2", "Rear"}, "1 A St Apt 2", true},
      {"the first too long", {"1234 Extraordinarily Long Boulevard"}, "1234 Extraordinarily Long", true},
      {"none", {}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ContactProjection projection = ProjectContact(WithStreet(c.lines), 1);
    EXPECT_EQ(Shown(projection.Record.Street), c.street);
    EXPECT_EQ(projection.Record.Street.size(), kStreetWidth);
    EXPECT_EQ(projection.Loss(RecordField::Street).Cut, c.cut);
    // Whatever happens to the street lines, the locality line must come out the same.
    EXPECT_EQ(Shown(projection.Record.CityStateZip), "Springfield IL 62701");
  }
}

TEST(ProjectContact, TheLocalityLineIsConvertedAndCut) {
  Contact contact = WithStreet({"Odos Ermou 1"});
  // The reference stays valid through both assignments below because the vector itself is not
  // resized.
  PostalAddress& address = contact.Addresses[0];
  // With country code GR the postal code goes before the town, unlike the United States line,
  // where it comes last.
  address = {{"Οδός Ερμού 1"}, "Αθήνα", "", "105 63", "", "GR", {}};
  ContactProjection projection = ProjectContact(contact, 1);
  EXPECT_EQ(Shown(projection.Record.Street), "Odos Ermou 1");
  EXPECT_EQ(Shown(projection.Record.CityStateZip), "105 63 Athina");
  EXPECT_TRUE(projection.Loss(RecordField::CityStateZip).Transliterated);

  address = {{}, "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch", "", "LL61 5UJ", "", "GB", {}};
  projection = ProjectContact(contact, 1);
  // The town alone fills the 30 characters, so nothing of the postal code is left and the field is
  // compared without trimming.
  EXPECT_EQ(projection.Record.CityStateZip, "Llanfairpwllgwyngyllgogerychwy");
  EXPECT_TRUE(projection.Loss(RecordField::CityStateZip).Cut);
}

// A missing address is no loss: the fields are blanks at full width and the street reports
// nothing. Of two addresses the first is used, even though the second is complete as well.
TEST(ProjectContact, OnlyTheFirstAddressAndNoneGivesBlankFields) {
  ContactProjection none = ProjectContact(Named("Ann", "Lee"), 1);
  EXPECT_EQ(none.Record.Street, std::string(kStreetWidth, ' '));
  EXPECT_EQ(none.Record.CityStateZip, std::string(kCityStateZipWidth, ' '));
  EXPECT_EQ(none.Loss(RecordField::Street), FieldLoss{});

  Contact two = WithStreet({"1 First St"});
  two.Addresses.push_back({{"2 Second St"}, "Dayton", "OH", "45402", "", "US", {"work"}});
  EXPECT_EQ(Shown(ProjectContact(two, 1).Record.Street), "1 First St");
}

}  // namespace
}  // namespace kelto::model
