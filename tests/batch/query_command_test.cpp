// keltoadr query WORDS: the lines a mail reader's query command reads, the
// words' rule (each begins a word of a name, nickname or organisation, or
// an e-mail address, case and accents folded), and a database that has no
// store or was changed behind its back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <tuple>

#include "export_store_fixture.hpp"
#include "model/contact_schema.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::WriteFile;

using Entry = std::tuple<std::string, std::string, std::string>;  // address, name, extra

// The output as the mail reader reads it: the first line is a message and
// each further line is address, name and the rest, split at tabs.
struct Parsed {
  std::string message;
  std::vector<Entry> entries;
};

Parsed AsMailReaderReads(const std::string& out) {
  std::istringstream lines(out);
  Parsed parsed;
  std::getline(lines, parsed.message);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    EXPECT_NE(tab2, std::string::npos) << line;
    EXPECT_EQ(line.find('\t', tab2 + 1), std::string::npos) << "a fourth field: " << line;
    parsed.entries.emplace_back(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1));
  }
  return parsed;
}

model::Contact Person(const char* given, const char* family, std::vector<const char*> emails) {
  model::Contact c;
  c.Name.Given = given;
  c.Name.Family = family;
  for (const char* email : emails) c.Emails.push_back({email, {"home"}});
  return c;
}

std::vector<model::Contact> People() {
  model::Contact muller = Person("Jürgen", "Müller", {"jm@acme.example", "Juergen@Home.example"});
  model::Contact bob = Person("Robert", "Smith-Jones", {"bob@example.com"});
  bob.Nickname = "Bobby";
  model::Contact tabbed = Person("Ann", "Lee", {"ann.lee@example.net"});
  tabbed.Organization = "R&D\tLab";  // a tab would make a fourth field
  model::Contact alone = Person("Otto", "Ohnepost", {});
  model::Contact renee = Person("Renée", "Ĺubošová", {"renee@example.sk"});
  return {MaryStJohn(), muller, bob, tabbed, alone, renee};
}

// Each test twice: the store as the fixture writes it, which has never
// seen names.dat (every contact read beside its record), and the store
// told that it holds names.dat's records (its search words alone read).
class Query : public InDataDir, public ::testing::WithParamInterface<bool> {
 protected:
  Query() {
    WriteStoredContacts(People());
    if (GetParam()) SaveNamesStampInStore();
  }
};

INSTANTIATE_TEST_SUITE_P(BesideTheRecordsOrInTheSearchWords, Query, ::testing::Bool());

const Entry kMary{"mary@example.org", "Dr. Mary St John", "Acme Tools"};
const Entry kMuller1{"jm@acme.example", "Jürgen Müller", ""};
const Entry kMuller2{"Juergen@Home.example", "Jürgen Müller", ""};
const Entry kBob{"bob@example.com", "Robert Smith-Jones", "Bobby"};
const Entry kLee{"ann.lee@example.net", "Ann Lee", "R&D Lab"};
const Entry kRenee{"renee@example.sk", "Renée Ĺubošová", ""};

TEST_P(Query, TheEntriesAMailReaderReads) {
  struct {
    std::vector<std::string> words;
    std::vector<Entry> entries;
  } const cases[] = {
      {{"mary"}, {kMary}},                    // one match
      {{"mull"}, {kMuller1, kMuller2}},       // several addresses
      {{"MULLER"}, {kMuller1, kMuller2}},     // case and accents folded
      {{"müll"}, {kMuller1, kMuller2}},       // the accent typed
      {{"lubosova"}, {kRenee}},               // accents of every letter
      {{"RENEE", "ĽUB"}, {kRenee}},           // both words, accents typed
      {{"acme"}, {kMary}},                    // the organisation, not jm@acme
      {{"john"}, {kMary}},                    // the second word of a family name
      {{"jones"}, {kBob}},                    // after a hyphen
      {{"smith-jo"}, {kBob}},                 // across it
      {{"bobby"}, {kBob}},                    // the nickname
      {{"juergen@h"}, {kMuller1, kMuller2}},  // an e-mail address, case aside
      {{"jm@"}, {kMuller1, kMuller2}},        // every address of the contact found
      {{"lab"}, {kLee}},                      // a tab inside the organisation
      {{"mary smith"}, {}},                   // every word must match
      {{"mary", "st"}, {kMary}},              //
      {{"example"}, {}},                      // a domain does not begin an address
      {{"ary"}, {}},                          // nor does the inside of a name
      {{"otto"}, {}},                         // a contact without an address
      {{"zz"}, {}},                           // none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    std::vector<std::string> args = {"query"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    BatchRun run = Keltoadr(args);
    EXPECT_EQ(run.status, c.entries.empty() ? 1 : 0);
    EXPECT_EQ(run.err, "");
    const Parsed parsed = AsMailReaderReads(run.out);
    EXPECT_FALSE(parsed.message.empty());
    EXPECT_EQ(parsed.entries, c.entries);
  }
}

TEST_P(Query, TheFirstLineSaysWhatWasFound) {
  EXPECT_EQ(Keltoadr({"query", "mull"}).out.substr(0, 39), "keltoadr: 1 contact found for 'mull'\njm");
  EXPECT_EQ(Keltoadr({"query", "zz"}).out, "keltoadr: no e-mail address found for 'zz'\n");
}

// Without a store there are no e-mail addresses: one line, status 1.
class QueryWithoutStore : public InDataDir {};

TEST_F(QueryWithoutStore, SaysSoOnTheFirstLine) {
  WriteFile(model::kNamesFile, model::test::RecordsBytes({model::MakeRecord("MARY", "ST JOHN", "", "", 1)}));
  BatchRun run = Keltoadr({"query", "mary"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "keltoadr: no e-mail addresses are kept here (no contact store) for 'mary'\n");
  EXPECT_FALSE(std::filesystem::exists(model::kContactStoreFile)) << "a query made the store";
}

// names.dat is believed: a record renamed behind the store's back is found
// by its new name, with the store's e-mail address; a deleted one is not.
TEST_P(Query, NamesDatIsBelievedOverTheStore) {
  std::vector<model::AddressRecord> records = WriteStoredContacts(People());
  records[2].LastName = model::FitField("JONES", model::kLastNameWidth);  // Bob, renamed
  records[0].LastName[0] = model::DeletedMark;                            // Mary, deleted
  WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  const BatchRun renamed = Keltoadr({"query", "jones"});
  EXPECT_EQ(AsMailReaderReads(renamed.out).entries, (std::vector<Entry>{{"bob@example.com", "Robert JONES", "Bobby"}}));
  EXPECT_EQ(Keltoadr({"query", "mary"}).status, 1);
  EXPECT_EQ(Keltoadr({"query", "smith"}).status, 1) << "the old name found";
}

// Answered from the store, the lines come from beside the search words: a
// query that finds thousands reads no contact, so one without its contact
// row still prints what was kept of it.
class QueryFromTheStore : public InDataDir {};

TEST_F(QueryFromTheStore, PrintsTheKeptLinesWithoutReadingTheContacts) {
  WriteStoredContacts(People());
  SaveNamesStampInStore();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(model::kContactStoreFile, &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM contact", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const BatchRun run = Keltoadr({"query", "mull"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(AsMailReaderReads(run.out).entries, (std::vector<Entry>{kMuller1, kMuller2}));
}

TEST_P(Query, WantsAWord) {
  BatchRun run = Keltoadr({"query"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Usage: keltoadr query WORDS..."), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
