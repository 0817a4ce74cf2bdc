// Import, export, import: the second import gives the contacts of the
// first, properties this program does not interpret included, for each
// writer and the fixtures in its format or another's.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "contact_summary.hpp"
#include "interchange/abook_contact.hpp"
#include "interchange/csv_contact_writer.hpp"
#include "interchange/ldif_contact.hpp"
#include "interchange/vcard_contact_writer.hpp"

namespace kelto::test {
namespace {

using interchange::ContactFormat;
using Writer = std::function<std::string(const std::vector<model::Contact>&)>;

std::vector<model::Contact> ContactsOf(const std::vector<interchange::ReadContact>& read) {
  std::vector<model::Contact> contacts;
  for (const auto& r : read) contacts.push_back(r.contact);
  return contacts;
}

std::vector<std::string> Texts(const std::vector<model::Contact>& contacts) {
  std::vector<std::string> texts;
  for (const auto& c : contacts) texts.push_back(ContactText(c));
  return texts;
}

std::string Vcard3(const std::vector<model::Contact>& c) {
  return interchange::WriteVcardContacts(c, interchange::VcardVersion::V3);
}
std::string Vcard4(const std::vector<model::Contact>& c) {
  return interchange::WriteVcardContacts(c, interchange::VcardVersion::V4);
}

struct RoundTrip {
  const char* name;
  Writer write;
  ContactFormat format;
  std::vector<const char*> fixtures;
};

const RoundTrip kRoundTrips[] = {
    {"vCard 3.0", Vcard3, ContactFormat::Vcard, {"vcard30.vcf", "vcard40.vcf", "thunderbird.vcf"}},
    {"vCard 4.0", Vcard4, ContactFormat::Vcard, {"vcard30.vcf", "vcard40.vcf", "thunderbird.vcf"}},
    {"Google CSV",
     interchange::WriteGoogleCsv,
     ContactFormat::Csv,
     {"google-new.csv", "google-old.csv", "outlook.csv", "thunderbird.csv", "french-utf16.csv", "plain-de.csv"}},
    {"abook", interchange::WriteAbookContacts, ContactFormat::Abook, {"addressbook.abook"}},
    {"LDIF", interchange::WriteLdifContacts, ContactFormat::Ldif, {"thunderbird.ldif"}},
};

TEST(ContactRoundTrip, ImportExportImportIsEqual) {
  for (const RoundTrip& r : kRoundTrips) {
    for (const char* fixture : r.fixtures) {
      SCOPED_TRACE(std::string(r.name) + " of " + fixture);
      std::vector<model::Contact> first = ContactsOf(interchange::ReadContacts(ContactFixture(fixture)));
      ASSERT_FALSE(first.empty());
      std::string written = r.write(first);
      EXPECT_EQ(interchange::DetectContactFormat(written), r.format);
      std::vector<model::Contact> second = ContactsOf(interchange::ReadContacts(written, r.format));
      EXPECT_EQ(Texts(second), Texts(first));
      EXPECT_TRUE(second == first);
    }
  }
}

// Outlook's header has no place for what it does not know; everything else
// comes back.
TEST(ContactRoundTrip, OutlookKeepsEveryPartItHasAColumnFor) {
  std::vector<model::Contact> first = ContactsOf(interchange::ReadContacts(ContactFixture("outlook.csv")));
  for (auto& c : first) c.OtherProperties.clear();
  std::string written = interchange::WriteOutlookCsv(first);
  EXPECT_EQ(written.substr(0, written.find("\r\n")).substr(0, 42), "Title,First Name,Middle Name,Last Name,Suf");
  EXPECT_EQ(Texts(ContactsOf(interchange::ReadContacts(written, ContactFormat::Csv))), Texts(first));
}

// "St John" and "De La Cruz" are last names with a blank: abook holds one
// name, so without the parts the writer keeps they would come back split
// at the last blank.
TEST(ContactRoundTrip, AbookKeepsNamesWithBlanksWhole) {
  model::Contact c;
  c.Name.Given = "Mary";
  c.Name.Family = "St John";
  c.Name.Formatted = "Mary St John";
  c.OtherProperties = {"X-ABOOK-CUSTOM5:taken"};  // the name goes to the next free field
  auto back = interchange::ReadContacts(interchange::WriteAbookContacts({c}), ContactFormat::Abook);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].contact.Name, c.Name);
  EXPECT_EQ(back[0].contact.OtherProperties, c.OtherProperties);
}

}  // namespace
}  // namespace kelto::test
