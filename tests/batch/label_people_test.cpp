// Who gets a label and what it holds, as the labels hand each person on:
// the whole contact from the store for --match and --all (read only, a
// record changed behind the store's back as the record says), the file's
// whole contacts for --from (a company alone kept, as the import keeps
// it), in the postal layout or the record's, in the order asked for.

#include "keltoadr/batch/label_people.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "export_store_fixture.hpp"
#include "interchange/contact_read.hpp"
#include "keltoadr/batch/label_bundles.hpp"
#include "keltoadr/batch/record_label.hpp"
#include "model/contact_schema.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using model::test::ReadFile;
using model::test::WriteFile;

std::vector<LabelText> Labels(const ChosenPeople& people) {
  std::vector<LabelText> labels;
  people.ForEach([&](const LabelText& label) { labels.push_back(label); });
  return labels;
}

std::vector<Lines> LinesOf(const std::vector<LabelText>& labels) {
  std::vector<Lines> lines;
  for (const LabelText& label : labels) lines.push_back(label.Lines);
  return lines;
}

std::vector<std::string> WhoOf(const std::vector<LabelText>& labels) {
  std::vector<std::string> who;
  for (const LabelText& label : labels) who.push_back(label.Who);
  return who;
}

model::Contact Abroad() {
  model::Contact c;
  c.Name = {"", "Jean", "", "Tremblay", "", ""};
  c.Addresses = {{{"12 rue Principale"}, "Gatineau", "QC", "J8X 1A1", "Canada", "", {}}};
  return c;
}

// A Google Contacts export: prefix and suffix, a street of two lines in one
// cell, a second street line, a company alone, a Canadian address.
const std::string kGoogleCsv =
    "Name Prefix,First Name,Middle Name,Last Name,Name Suffix,Organization Name,"
    "Address 1 - Street,Address 1 - Extended Address,Address 1 - City,Address 1 - Region,"
    "Address 1 - Postal Code,Address 1 - Country\r\n"
    "Dr.,Christopher,J.,Washington,Jr.,,3585 Washington Blvd,Apt 9,Troy,NY,12180,US\r\n"
    ",,,,,Acme Tools,\"Building 4\n200 Industrial Pkwy\",,Albany,NY,12205,\r\n"
    ",Jean,,Tremblay,,,12 rue Principale,,Gatineau,QC,J8X 1A1,Canada\r\n"
    ",Ann,,Able,,Able & Sons,1 Elm St,,Troy,NY,12180-4321,United States\r\n";

class LabelPeopleTest : public InDataDir {};

TEST_F(LabelPeopleTest, TheStoresWholeContactInThePostalLayoutReadWithoutAWrite) {
  std::vector<model::AddressRecord> records = WriteStoredContacts({MaryStJohn(), Abroad()});
  const std::string store = ReadFile(model::kContactStoreFile), names = ReadFile(model::kNamesFile);
  for (const char* home : {"US", ""}) {
    SCOPED_TRACE(home);
    const std::vector<LabelText> labels = Labels(ChosenPeople::Matching("", {LabelLines::Postal, {}, home}));
    // "USA" is the United States: named only with no home country.
    Lines mary = {"Dr. Mary St John", "Acme Tools", "1 Main St", "Apt 4", "Springfield IL 62701"};
    if (!*home) mary.push_back("UNITED STATES");
    // By the index: ST JOHN before TREMBLAY.
    EXPECT_EQ(LinesOf(labels),
              (std::vector<Lines>{mary, {"Jean Tremblay", "12 rue Principale", "Gatineau QC J8X 1A1", "CANADA"}}));
    EXPECT_EQ(WhoOf(labels), (std::vector<std::string>{"Dr. Mary St John", "Jean Tremblay"}));
    EXPECT_FALSE(labels[0].Cp437);
    EXPECT_EQ(labels[1].Country, "CA");
    EXPECT_EQ(labels[1].PostalCode, "J8X 1A1");
  }
  // The record's own lines ask nothing of the store.
  const std::vector<LabelText> record = Labels(ChosenPeople::Matching("st", {LabelLines::Record, {}, "US"}));
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].Lines, RecordLabel(records[0]).Lines);
  EXPECT_TRUE(record[0].Cp437);
  EXPECT_EQ(ReadFile(model::kContactStoreFile), store);
  EXPECT_EQ(ReadFile(model::kNamesFile), names);
  EXPECT_FALSE(fs::exists(std::string(model::kContactStoreFile) + "-journal"));
}

// names.dat changed behind the store's back: the record is believed for
// what it holds, the rest of the contact kept, and neither file written;
// a record with no contact, and a database without a store, give the four
// fields.
TEST_F(LabelPeopleTest, ARecordChangedBehindTheStoresBackIsLabelledAsTheRecordSays) {
  std::vector<model::AddressRecord> records = WriteStoredContacts({MaryStJohn()});
  records[0].Street = model::MakeRecord("", "", "9 Oak Ave", "", 1).Street;
  records.push_back(model::MakeRecord("Bo", "Lee", "", "Troy NY 12180", 2));
  WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  const std::string store = ReadFile(model::kContactStoreFile), names = ReadFile(model::kNamesFile);
  const std::vector<Lines> expected = {{"Bo Lee", "Troy NY 12180"},
                                       {"Dr. Mary St John", "Acme Tools", "9 Oak Ave", "Springfield IL 62701"}};
  EXPECT_EQ(LinesOf(Labels(ChosenPeople::Matching("", {LabelLines::Postal, {}, "US"}))), expected);
  EXPECT_EQ(ReadFile(model::kContactStoreFile), store);
  EXPECT_EQ(ReadFile(model::kNamesFile), names);

  fs::remove(model::kContactStoreFile);
  EXPECT_EQ(LinesOf(Labels(ChosenPeople::Matching("", {LabelLines::Postal, {}, "US"}))),
            (std::vector<Lines>{{"Bo Lee", "Troy NY 12180"}, {"Mary St John", "9 Oak Ave", "Springfield IL 62701"}}));
  EXPECT_FALSE(fs::exists(model::kContactStoreFile));
}

TEST_F(LabelPeopleTest, FromAGoogleExportEveryoneTheImportKeepsInThePostalLayout) {
  WriteFile("contacts.csv", kGoogleCsv);
  const std::vector<LabelText> labels = Labels(ChosenPeople::OfFile("contacts.csv", {LabelLines::Postal, {}, "US"}));
  EXPECT_EQ(LinesOf(labels),
            (std::vector<Lines>{
                {"Dr. Christopher J. Washington Jr.", "3585 Washington Blvd", "Apt 9", "Troy NY 12180"},
                {"Acme Tools", "Building 4", "200 Industrial Pkwy", "Albany NY 12205"},
                {"Jean Tremblay", "12 rue Principale", "Gatineau QC J8X 1A1", "CANADA"},
                {"Ann Able", "Able & Sons", "1 Elm St", "Troy NY 12180-4321"},
            }));
  EXPECT_EQ(WhoOf(labels)[1], "Acme Tools");
  // A file of no one the import keeps has no labels.
  WriteFile("nobody.csv", "First Name,Last Name,Street,City\r\n,,1 Elm St,Troy\r\n");
  EXPECT_TRUE(ChosenPeople::OfFile("nobody.csv", {}).Empty());
}

// --lines record from a file: the record each contact projects to, as the
// import would write it.
TEST_F(LabelPeopleTest, FromAFileTheRecordLayoutIsTheRecordTheContactProjectsTo) {
  WriteFile("contacts.csv", kGoogleCsv);
  const std::vector<LabelText> labels = Labels(ChosenPeople::OfFile("contacts.csv", {LabelLines::Record, {}, "US"}));
  const std::vector<interchange::ReadContact> read = interchange::ReadContacts(kGoogleCsv);
  ASSERT_EQ(labels.size(), read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const LabelText expected = RecordLabel(model::ProjectContact(read[i].contact, 0).Record);
    EXPECT_EQ(labels[i].Lines, expected.Lines) << i;
    EXPECT_TRUE(labels[i].Cp437);
  }
  EXPECT_EQ(labels[0].Lines[1].substr(0, 10), "Washington");
}

TEST_F(LabelPeopleTest, EachSortGivesItsOrder) {
  WriteFile("contacts.csv", kGoogleCsv);
  struct Case {
    std::optional<LabelSort> sort;
    std::string home;
    std::vector<std::string> who;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "US", {"Dr. Christopher J. Washington Jr.", "Acme Tools", "Jean Tremblay", "Ann Able"}},
      {LabelSort::File, "US", {"Dr. Christopher J. Washington Jr.", "Acme Tools", "Jean Tremblay", "Ann Able"}},
      // By the key the record would have: ABLE, ACME TOOLS, TREMBLAY, WASHINGTON.
      {LabelSort::Name, "US", {"Ann Able", "Acme Tools", "Jean Tremblay", "Dr. Christopher J. Washington Jr."}},
      // Home first; 12180 then its ZIP+4, then 12205; the equal ZIPs by name.
      {LabelSort::Zip, "US", {"Dr. Christopher J. Washington Jr.", "Ann Able", "Acme Tools", "Jean Tremblay"}},
      // Acme names no country: it goes with the home country's.
      {LabelSort::Zip, "CA", {"Acme Tools", "Jean Tremblay", "Dr. Christopher J. Washington Jr.", "Ann Able"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home + " " + std::to_string(c.sort ? static_cast<int>(*c.sort) : -1));
    EXPECT_EQ(WhoOf(Labels(ChosenPeople::OfFile("contacts.csv", {LabelLines::Postal, c.sort, c.home}))), c.who);
  }
  // The database by postal code, equal codes in index order.
  WriteStoredContacts({MaryStJohn(), Abroad()});
  std::vector<model::AddressRecord> records;
  for (const auto& [last, zip] : std::vector<std::pair<std::string, std::string>>{
           {"Zed", "10001"}, {"Able", "62701"}, {"Moe", "10001"}, {"Cy", ""}}) {
    records.push_back(
        model::MakeRecord("Al", last, "1 Elm St", "Troy NY " + zip, static_cast<std::int16_t>(records.size() + 1)));
  }
  fs::remove(model::kContactStoreFile);
  WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  EXPECT_EQ(WhoOf(Labels(ChosenPeople::Matching("", {LabelLines::Postal, LabelSort::Zip, "US"}))),
            (std::vector<std::string>{"Al Moe", "Al Zed", "Al Able", "Al Cy"}));
  EXPECT_EQ(WhoOf(Labels(ChosenPeople::Matching("", {LabelLines::Record, LabelSort::Zip, "US"}))),
            (std::vector<std::string>{"Al Moe", "Al Zed", "Al Able", "Al Cy"}));
}

TEST(LabelBundlesTest, PiecesPerZipCodeAndPerDistrictAbroad) {
  struct Piece {
    const char* code;
    const char* country;
  };
  const Piece pieces[] = {{"12180", ""},      {"12180-4321", "US"}, {"12205", "US"},   {"SW1A 1AA", "GB"},
                          {"SW1A 2BB", "GB"}, {"M1 1AE", "GB"},     {"EC1A1BB", "GB"}, {"J8X 1A1", "CA"},
                          {"10115", "DE"},    {"10785", "DE"},      {"", "US"},        {"1234", ""}};
  BundleTally tally("US");
  for (const Piece& p : pieces) tally.Add({"x", {}, false, p.code, p.country});
  const std::vector<Bundle> expected = {{"US", "zip3", "121", 2},
                                        {"US", "zip5", "12180", 2},
                                        {"US", "zip3", "122", 1},
                                        {"US", "zip5", "12205", 1},
                                        {"GB", "district", "SW1A", 2},
                                        {"GB", "district", "M1", 1},
                                        {"GB", "district", "EC1A", 1},
                                        {"CA", "district", "J8X", 1},
                                        {"DE", "district", "10", 2},
                                        {"US", "none", "", 1},
                                        // No country and no ZIP code: the home country's, by its district.
                                        {"US", "district", "12", 1}};
  EXPECT_EQ(tally.Bundles(), expected);
  EXPECT_EQ(tally.Pieces(), 12);
  const std::string csv = tally.Csv();
  EXPECT_EQ(csv.substr(0, csv.find("GB")),
            "country,level,code,pieces\r\nUS,zip3,121,2\r\nUS,zip5,12180,2\r\nUS,zip3,122,1\r\nUS,zip5,12205,1\r\n");
}

// The command: the summary on standard error and the CSV with --sort zip,
// and what it refuses before anything is printed.
class LabelsSortCommand : public InDataDir {
 protected:
  void SetUp() override { ::setenv("KELTO_COUNTRY", "US", 1); }
  void TearDown() override { ::unsetenv("KELTO_COUNTRY"); }
};

TEST_F(LabelsSortCommand, ZipOrderTellsItsBundlesAndWritesThemWhenAsked) {
  WriteFile("contacts.csv", kGoogleCsv);
  BatchRun run = Keltoadr(
      {"labels", "--from", "contacts.csv", "--sort", "zip", "--bundles", "bundles.csv", "--output", "out.prn"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "keltoadr labels: 4 pieces in postal code order\n"
            "  US zip3 121: 2\n  US zip5 12180: 2\n  US zip3 122: 1\n  US zip5 12205: 1\n  CA district J8X: 1\n");
  EXPECT_EQ(ReadFile("bundles.csv"),
            "country,level,code,pieces\r\nUS,zip3,121,2\r\nUS,zip5,12180,2\r\nUS,zip3,122,1\r\nUS,zip5,12205,1\r\n"
            "CA,district,J8X,1\r\n");
  // Another order tells nothing.
  run = Keltoadr({"labels", "--from", "contacts.csv", "--sort", "name", "--output", "out.prn"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST_F(LabelsSortCommand, MisuseAndAnUnknownHomeCountryAreRefusedBeforeAnything) {
  WriteFile("contacts.csv", kGoogleCsv);
  struct Case {
    std::vector<std::string> args;
    const char* country;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--all", "--sort", "file"}, "US", "--sort file is the order of --from FILE"},
      {{"--from", "contacts.csv", "--sort", "city"}, "US", "--sort must be name|zip|file, not 'city'"},
      {{"--from", "contacts.csv", "--lines", "six"}, "US", "--lines must be postal|record, not 'six'"},
      {{"--from", "contacts.csv", "--bundles", "b.csv"}, "US", "--bundles counts a presorted mailing"},
      {{"--from", "contacts.csv", "--sort", "zip", "--bundles", ""}, "US", "--bundles needs a file name"},
      {{"--from", "contacts.csv"}, "XX", "KELTO_COUNTRY 'XX' is no country's ISO 3166 code"},
      {{"--from", "contacts.csv"}, "usa", "KELTO_COUNTRY 'usa' is no country's ISO 3166 code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ::setenv("KELTO_COUNTRY", c.country, 1);
    std::vector<std::string> args = {"labels"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--output", "out.prn"});
    BatchRun run = Keltoadr(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists("out.prn"));
    EXPECT_FALSE(fs::exists("b.csv"));
  }
  // A known code in either case is taken.
  ::setenv("KELTO_COUNTRY", "ca", 1);
  EXPECT_EQ(Keltoadr({"labels", "--from", "contacts.csv", "--output", "out.prn"}).status, 0);
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
