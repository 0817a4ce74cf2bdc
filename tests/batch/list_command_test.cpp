// keltoadr list: the contacts a name or words choose, in each format, the
// JSON as its documented objects with every text escaped.

#include <gtest/gtest.h>

#include "export_store_fixture.hpp"
#include "interchange/contact_read.hpp"
#include "interchange/contact_summary.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

model::Contact Odd() {
  model::Contact c;
  c.Name.Given = "Zoë";
  c.Name.Family = "Quote\"Back\\slash";
  c.Note = "two\nlines\tand\x01";
  c.Emails = {{"zoe@example.org", {}}, {"z@work.example", {"work"}}};
  return c;
}

model::Contact Plain() {
  model::Contact c;
  c.Name.Given = "Bo";
  c.Name.Family = "Ek, Jr";
  c.Phones = {{"+46 8 123", {"cell"}}};
  return c;
}

// Each test twice: the store never told of names.dat (every contact read
// beside its record) and told that it holds names.dat's records (the
// words looked up in its search words).
class List : public InDataDir, public ::testing::WithParamInterface<bool> {
 protected:
  // In index order: EK, JR BO; QUOTE"BACK ZOE; ST JOHN, MARY.
  List() {
    WriteStoredContacts({MaryStJohn(), Odd(), Plain()});
    if (GetParam()) SaveNamesStampInStore();
  }
};

INSTANTIATE_TEST_SUITE_P(BesideTheRecordsOrInTheSearchWords, List, ::testing::Bool());

TEST_P(List, EachTabularFormat) {
  struct {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {{"list"},
       "Bo Ek, Jr                                              +46 8 123\n"
       "Zoë Quote\"Back\\slash  zoe@example.org, z@work.example\n"
       "Dr. Mary St John      mary@example.org                 +1 217 555 0100\n"},
      {{"list", "--format", "tsv"},
       "Bo Ek, Jr\t\t+46 8 123\n"
       "Zoë Quote\"Back\\slash\tzoe@example.org, z@work.example\t\n"
       "Dr. Mary St John\tmary@example.org\t+1 217 555 0100\n"},
      {{"list", "--format", "csv"},
       "name,emails,phones\r\n"
       "\"Bo Ek, Jr\",,+46 8 123\r\n"
       "\"Zoë Quote\"\"Back\\slash\",\"zoe@example.org, z@work.example\",\r\n"
       "Dr. Mary St John,mary@example.org,+1 217 555 0100\r\n"},
      // Line breaks and tabs stay inside a quoted CSV cell, never in TSV.
      {{"list", "--format", "csv", "--fields", "given,note"},
       "given,note\r\nBo,\r\nZoë,\"two\nlines\tand\x01\"\r\n"
       "Mary,Met at the fair\r\n"},
      {{"list", "--format", "tsv", "--fields", "note,slot"}, "\t3\ntwo lines and\x01\t2\nMet at the fair\t1\n"},
      {{"list", "--fields", "addresses,organization", "mary"},
       "1 Main St, Apt 4, Springfield, IL, 62701, USA  Acme Tools\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
  }
}

// --match is the search's prefix rule on the record's key; the words are
// the query's rule; both together take who both choose.
TEST_P(List, ChosenByTheKeyOrByWords) {
  struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } const cases[] = {
      {{"list", "--match", "st j", "--fields", "slot"}, 0, "1\n"},
      {{"list", "--match", "ST JOHN, M", "--fields", "slot"}, 0, "1\n"},
      {{"list", "--match", "john", "--fields", "slot"}, 1, ""},  // not the start of the key
      {{"list", "john", "--fields", "slot"}, 0, "1\n"},          // a word of the name
      {{"list", "--match", "q", "zoe", "--fields", "slot"}, 0, "2\n"},
      {{"list", "--match", "q", "mary", "--fields", "slot"}, 1, ""},
      {{"list", "zz", "--format", "csv", "--fields", "slot"}, 1, "slot\r\n"},
      {{"list", "zz", "--format", "json"}, 1, "[]\n"},
      {{"list", "ek", "--fields", "slot"}, 0, "3\n"},  // a contact without an e-mail address
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
  }
}

// A record that has no contact (names.dat written by a keltoadr without
// the store, the store told of it since) is found by its fields.
TEST_P(List, ARecordWithoutAContactByItsFields) {
  std::string names = model::test::ReadFile(model::kNamesFile);
  names += model::test::RecordsBytes({model::MakeRecord("OTTO", "OHNE", "1 Weg", "Ulm", 4)});
  model::test::WriteFile(model::kNamesFile, names);
  if (GetParam()) SaveNamesStampInStore();
  EXPECT_EQ(Keltoadr({"list", "ohne", "--fields", "slot"}).out, "4\n");
  EXPECT_EQ(Keltoadr({"list", "ohne", "mary", "--fields", "slot"}).out, "");
}

// Every key in the documented order, each text escaped as JSON has it.
TEST_P(List, JsonObjects) {
  BatchRun run = Keltoadr({"list", "zoe", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "[\n{\"slot\":2,\"name\":\"Zoë Quote\\\"Back\\\\slash\",\"prefix\":\"\",\"given\":\"Zoë\","
            "\"additional\":\"\",\"family\":\"Quote\\\"Back\\\\slash\",\"suffix\":\"\",\"nickname\":\"\","
            "\"organization\":\"\",\"title\":\"\",\"emails\":[{\"value\":\"zoe@example.org\",\"kinds\":[]},"
            "{\"value\":\"z@work.example\",\"kinds\":[\"work\"]}],\"phones\":[],\"urls\":[],\"addresses\":[],"
            "\"birthday\":\"\",\"note\":\"two\\nlines\\tand\\u0001\",\"uid\":\"\"}\n]\n");
  BatchRun two = Keltoadr({"list", "--format", "json", "--fields", "slot,addresses", "--match", "st"});
  EXPECT_EQ(two.out,
            "[\n{\"slot\":1,\"addresses\":[{\"street\":[\"1 Main St\",\"Apt 4\"],\"locality\":\"Springfield\","
            "\"region\":\"IL\",\"postcode\":\"62701\",\"country\":\"USA\",\"countrycode\":\"\","
            "\"kinds\":[\"home\"]}]}\n]\n");
}

TEST_P(List, VcardsOfTheWholeContacts) {
  BatchRun run = Keltoadr({"list", "mary", "--format", "vcard"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto back = interchange::ReadContacts(run.out, interchange::ContactFormat::Vcard);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(kelto::test::ContactText(back[0].contact), kelto::test::ContactText(MaryStJohn()));
}

TEST_P(List, MisusesAreRefused) {
  struct {
    std::vector<std::string> args;
    const char* problem;
  } const cases[] = {
      {{"list", "--format", "xml"}, "unknown format 'xml'"},
      {{"list", "--fields", "name,shoe"}, "unknown fields 'name,shoe'"},
      {{"list", "--fields", ","}, "unknown fields ','"},
      {{"list", "--format", "vcard", "--fields", "name"}, "--fields does not apply to vcard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
