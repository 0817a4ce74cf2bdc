// keltoadr export of whole contacts: from the store where there is one,
// from the four fields where there is none, and never a write to either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "export_store_fixture.hpp"
#include "interchange/contact_read.hpp"
#include "interchange/contact_summary.hpp"
#include "model/contact_schema.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using interchange::ContactFormat;
using model::test::ReadFile;
using model::test::WriteFile;

std::vector<std::string> SortedTexts(const std::vector<model::Contact>& contacts) {
  std::vector<std::string> texts;
  for (const model::Contact& c : contacts) texts.push_back(kelto::test::ContactText(c));
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<model::Contact> Read(const std::string& text, ContactFormat format) {
  std::vector<model::Contact> contacts;
  for (auto& r : interchange::ReadContacts(text, format)) contacts.push_back(std::move(r.contact));
  return contacts;
}

class ExportContacts : public InDataDir {};

// Import, export, import: what the store holds comes back whole from the
// command, the properties not interpreted among it. Mary St John, with
// more than a record holds, goes with the formats that have room for all
// of her.
TEST_F(ExportContacts, WhatTheStoreHoldsComesBackWhole) {
  struct {
    const char* format;
    ContactFormat read;
    std::vector<const char*> fixtures;
    bool withMary;
  } const cases[] = {
      {"vcard", ContactFormat::Vcard, {"vcard30.vcf", "vcard40.vcf", "thunderbird.vcf"}, true},
      {"vcard4", ContactFormat::Vcard, {"vcard30.vcf", "vcard40.vcf", "thunderbird.vcf"}, true},
      {"csv", ContactFormat::Csv, {"google-new.csv", "google-old.csv"}, false},
      {"abook", ContactFormat::Abook, {"addressbook.abook"}, false},
      {"ldif", ContactFormat::Ldif, {"thunderbird.ldif"}, false},
  };
  for (const auto& c : cases) {
    for (const char* fixture : c.fixtures) {
      SCOPED_TRACE(std::string(c.format) + " of " + fixture);
      const std::string folder = std::string(c.format) + "-" + fixture;
      fs::create_directory(folder);
      fs::current_path(folder);
      std::vector<model::Contact> first;
      for (auto& r : interchange::ReadContacts(kelto::test::ContactFixture(fixture))) first.push_back(r.contact);
      if (c.withMary) first.push_back(MaryStJohn());
      WriteStoredContacts(first);
      BatchRun run = Keltoadr({"export", "--format", c.format});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(interchange::DetectContactFormat(run.out), c.read);
      EXPECT_EQ(SortedTexts(Read(run.out, c.read)), SortedTexts(first));
      fs::current_path("..");
    }
  }
}

// abook holds a name as one text: the parts kept beside it bring a last
// name with a blank back whole, and what abook has keys for comes with it.
TEST_F(ExportContacts, AbookKeepsALastNameWithABlank) {
  model::Contact mary = MaryStJohn();
  WriteStoredContacts({mary});
  BatchRun run = Keltoadr({"export", "--format", "abook"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<model::Contact> back = Read(run.out, ContactFormat::Abook);
  ASSERT_EQ(back.size(), 1u) << run.out;
  EXPECT_EQ(back[0].Name.Family, "St John");
  EXPECT_EQ(back[0].Name.Given, "Mary");
  EXPECT_EQ(back[0].Phones.at(0).Value, mary.Phones[0].Value);
  EXPECT_EQ(back[0].Emails.at(0).Value, mary.Emails[0].Value);
  EXPECT_EQ(back[0].Addresses.at(0).Locality, "Springfield");
  EXPECT_EQ(back[0].Addresses.at(0).PostalCode, "62701");
}

// Each CSV with the header another address book's import maps; today's
// four columns under a name of their own, and still the default.
TEST_F(ExportContacts, EachCsvHasItsHeader) {
  WriteStoredContacts({MaryStJohn()});
  struct {
    std::vector<std::string> args;
    const char* header;  // how the first line begins
  } const cases[] = {
      {{"export"}, "First Name,Last Name,Street,City\r\n"},
      {{"export", "--format", "csv-record"}, "First Name,Last Name,Street,City\r\n"},
      {{"export", "--format", "csv"}, "Name,Name Prefix,Given Name,Additional Name,Family Name,"},
      {{"export", "--format", "outlook"}, "Title,First Name,Middle Name,Last Name,Suffix,Company,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, std::string_view(c.header).size()), c.header);
  }
  // Google's header has a column for all of her but the UID.
  model::Contact mary = MaryStJohn();
  mary.Uid.clear();
  std::vector<model::Contact> google = Read(Keltoadr({"export", "--format", "csv"}).out, ContactFormat::Csv);
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(kelto::test::ContactText(google[0]), kelto::test::ContactText(mary));
}

// No store: each contact format gives the four fields, the city line read
// as locality, region and postal code; nothing is made on the way.
TEST_F(ExportContacts, WithoutAStoreTheRecordsFieldsAndNoStoreMade) {
  const model::AddressRecord record = model::MakeRecord("John", "Smith", "1 Main St", "Springfield IL 62701", 1);
  WriteFile(model::kNamesFile, model::test::RecordsBytes({record}));
  const model::Contact expected = model::ContactFromRecord(record);
  ASSERT_EQ(expected.Addresses.at(0).Region, "IL");
  for (auto [format, read] : {std::pair{"vcard", ContactFormat::Vcard},
                              {"vcard4", ContactFormat::Vcard},
                              {"csv", ContactFormat::Csv},
                              {"outlook", ContactFormat::Csv},
                              {"abook", ContactFormat::Abook},
                              {"ldif", ContactFormat::Ldif}}) {
    SCOPED_TRACE(format);
    BatchRun run = Keltoadr({"export", "--format", format});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<model::Contact> back = Read(run.out, read);
    ASSERT_EQ(back.size(), 1u) << run.out;
    EXPECT_EQ(back[0].Name.Given, "John");
    EXPECT_EQ(back[0].Name.Family, "Smith");
    // The kind is the format's: Outlook's columns give every address one.
    back[0].Addresses.at(0).Kinds.clear();
    EXPECT_EQ(kelto::test::AddressText(back[0].Addresses[0]), kelto::test::AddressText(expected.Addresses[0]));
  }
  EXPECT_FALSE(fs::exists(model::kContactStoreFile));
}

// names.dat changed behind the store's back (a record rewritten, a record
// added with no contact): the records are believed, field by field, and
// neither file is written.
TEST_F(ExportContacts, ARecordChangedBehindTheStoresBackIsExportedAsItIs) {
  std::vector<model::AddressRecord> records = WriteStoredContacts({MaryStJohn()});
  records[0].Street = model::MakeRecord("", "", "9 Oak Ave", "", 1).Street;
  records.push_back(model::MakeRecord("Bo", "Lee", "", "10115 Berlin", 2));
  WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  const std::string store = ReadFile(model::kContactStoreFile), names = ReadFile(model::kNamesFile);

  BatchRun run = Keltoadr({"export", "--format", "vcard"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<model::Contact> back = Read(run.out, ContactFormat::Vcard);
  ASSERT_EQ(back.size(), 2u) << run.out;
  model::Contact mary = MaryStJohn();
  mary.Addresses[0].StreetLines = {"9 Oak Ave"};
  EXPECT_EQ(kelto::test::ContactText(back[1]), kelto::test::ContactText(mary));
  EXPECT_EQ(back[0].Name.Family, "Lee");
  EXPECT_EQ(back[0].Addresses.at(0).Locality, "Berlin");
  EXPECT_EQ(back[0].Addresses.at(0).PostalCode, "10115");
  EXPECT_EQ(ReadFile(model::kContactStoreFile), store);
  EXPECT_EQ(ReadFile(model::kNamesFile), names);
  EXPECT_FALSE(fs::exists(std::string(model::kContactStoreFile) + "-journal"));
}

// An independent parser (python3-vobject, Debian's) reads each version the
// command writes: the name's parts, the address's, and the kept property.
TEST_F(ExportContacts, AnIndependentParserReadsTheCards) {
  WriteStoredContacts({MaryStJohn()});
  for (const char* format : {"vcard", "vcard4"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Keltoadr({"export", "--format", format, "--output", "out.vcf"}).status, 0);
    const std::string command =
        std::string("/usr/bin/python3 ") + KELTO_FIXTURES + "/../interchange/vobject_cards.py out.vcf 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string parsed;
    for (int ch; (ch = std::fgetc(pipe)) != EOF;) parsed.push_back(static_cast<char>(ch));
    EXPECT_EQ(pclose(pipe), 0) << parsed;
    for (const char* line : {"CARD\n", "N=St John;Mary;;Dr.;\n", "FN=Dr. Mary St John\n",
                             "ADR=1 Main St\\nApt 4|Springfield|IL|62701|USA\n", "TEL=+1 217 555 0100\n",
                             "EMAIL=mary@example.org\n", "UID=urn:uuid:5f1c\n", "+X-SPOUSE\n"}) {
      EXPECT_NE(parsed.find(line), std::string::npos) << line << " in\n" << parsed;
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
