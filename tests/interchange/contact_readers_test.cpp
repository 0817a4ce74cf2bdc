// What the contact readers do beyond the fixtures: CSV's choice among
// columns that name one part, its separators and column lists, and every
// reader handing people on one at a time.

#include <gtest/gtest.h>

#include "contact_summary.hpp"
#include "interchange/read_result.hpp"

namespace kelto::test {
namespace {

using interchange::ContactFormat;

std::string OnlyContact(std::string_view csv, const std::vector<std::string>& columns = {}) {
  auto read = interchange::ReadContacts(csv, ContactFormat::Csv, {columns});
  EXPECT_EQ(read.size(), 1u) << csv;
  return read.empty() ? "" : ContactText(read[0].contact);
}

// An empty column never shadows a filled one of the same part, whichever
// comes first; numbered groups pair by their number.
TEST(CsvContacts, TheFilledColumnOfAPartWins) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Last Name,Home Address,Home Street\n Smith ,,22 Oak Avenue\n", "N=Smith;;;; | ADR[home]=22 Oak Avenue,,,,"},
      {"Last Name,Home Street,Home Address\nSmith,22 Oak Avenue,\n", "N=Smith;;;; | ADR[home]=22 Oak Avenue,,,,"},
      {"Given Name,First Name,Surname\n,Ann,Lee\n", "N=Lee;Ann;;;"},
      {"Family Name,Phone 1 - Type,Phone 2 - Type,Phone 1 - Value,Phone 2 - Value\nLee,Home,Work,111,222\n",
       "N=Lee;;;; | TEL[home]=111 | TEL[work]=222"},
      {"Family Name,Address 2 - City,Address 1 - City\nLee,Cork,Bray\n", "N=Lee;;;; | ADR=,Cork,,, | ADR=,Bray,,,"},
  };
  for (const auto& [csv, expected] : kCases) EXPECT_EQ(OnlyContact(csv), expected) << csv;
}

TEST(CsvContacts, CommaSemicolonAndTabReadAlike) {
  for (const char* csv : {"Vorname,Nachname,Straße,PLZ,Ort\nLena,Vogel,\"Lindenallee 9, Hof\",8001,Zürich\n",
                          "Vorname;Nachname;Straße;PLZ;Ort\nLena;Vogel;Lindenallee 9, Hof;8001;Zürich\n",
                          "Vorname\tNachname\tStraße\tPLZ\tOrt\nLena\tVogel\tLindenallee 9, Hof\t8001\tZürich\n"}) {
    EXPECT_EQ(OnlyContact(csv), "N=Vogel;Lena;;; | ADR=Lindenallee 9, Hof,Zürich,,8001,") << csv;
  }
}

TEST(CsvContacts, AColumnListNamesAHeaderlessFileAndIsChecked) {
  EXPECT_EQ(OnlyContact("Cher,5 Elm,cher@example.org\n", {"name", "street", "email"}),
            "FN=Cher | ADR=5 Elm,,,, | EMAIL=cher@example.org");
  try {
    interchange::ReadContacts("a,b\n", ContactFormat::Csv, {{"first", "shoe size"}});
    FAIL() << "an unknown column name was taken";
  } catch (const interchange::ReadError& e) {
    EXPECT_NE(e.Reason().find("\"shoe size\""), std::string::npos) << e.Reason();
  }
}

// Each reader hands a person on before it reads the next: a sink that
// wants no more gets no more, so a file's people are never all held.
TEST(ContactReaders, EachPersonIsHandedOnAsItIsRead) {
  const std::pair<ContactFormat, const char*> kFiles[] = {
      {ContactFormat::Vcard, "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n"},
      {ContactFormat::Csv, "Name\nA\nB\n"},
      {ContactFormat::Abook, "[format]\n[0]\nname=A\n[1]\nname=B\n"},
      {ContactFormat::Ldif, "dn: cn=A\ncn: A\n\ndn: cn=B\ncn: B\n"},
  };
  for (const auto& [format, text] : kFiles) {
    std::vector<std::string> seen;
    interchange::ReadContactsInto(text, format, {}, [&](interchange::ReadContact&& c) {
      seen.push_back(c.contact.Name.Formatted);
      return false;
    });
    EXPECT_EQ(seen, std::vector<std::string>{"A"}) << text;
    EXPECT_EQ(interchange::ReadContacts(text, format).size(), 2u) << text;
  }
}

TEST(ContactReaders, AFileWithoutItsFormatsFrameIsRefused) {
  const std::pair<ContactFormat, const char*> kFiles[] = {
      {ContactFormat::Vcard, "FN:A\n"},
      {ContactFormat::Abook, "name=A\n"},
      {ContactFormat::Ldif, "# only a comment\n"},
      {ContactFormat::Ldif, "dn: cn=A\ncn:: not base64!\n"},
  };
  for (const auto& [format, text] : kFiles) {
    EXPECT_THROW(interchange::ReadContacts(text, format), interchange::ReadError) << text;
  }
}

}  // namespace
}  // namespace kelto::test
