// keltoadr show NAME: the whole contact of the records the search finds,
// as text or a vCard, the database and the store only read.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "export_store_fixture.hpp"
#include "interchange/contact_read.hpp"
#include "interchange/contact_summary.hpp"
#include "keltoadr/batch/show_command.hpp"
#include "model/contact_schema.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

// Sets neither a formatted name, a UID nor a kind of address, so kMuller below expects the name
// put together from its given and family parts, no UID row, and a plain Address label with nothing
// in brackets.
model::Contact Muller() {
  model::Contact c;
  c.Name.Given = "Jürgen";
  c.Name.Family = "Müller";
  model::PostalAddress a;
  a.StreetLines = {"Hauptstr. 5"};
  a.Locality = "Berlin";
  a.PostalCode = "10115";
  a.CountryCode = "DE";
  c.Addresses = {a};
  return c;
}

// A contact with nothing but a name, so the text shown for it is a single Name row.
model::Contact Smith(const char* given) {
  model::Contact c;
  c.Name.Given = given;
  c.Name.Family = "Smith";
  return c;
}

class Show : public InDataDir {
 protected:
  // The four are chosen for their keys' beginnings: "st" meets St John alone, "smith" meets two.
  // Another contact whose family name begins with St or Smith would change what the tests below
  // expect.
  Show() { WriteStoredContacts({MaryStJohn(), Muller(), Smith("Ann"), Smith("Bo")}); }
};

// Labels fill a column 18 wide, and further lines of one value are indented by the same 18 blanks.
// The Kept row carries a vCard property as it stands, name and value together. The text must
// follow MaryStJohn() field by field.
const char* const kMary =
    "Name              Dr. Mary St John\n"
    "Family name       St John\n"
    "Organisation      Acme Tools\n"
    "Address (home)    1 Main St\n"
    "                  Apt 4\n"
    "                  Springfield IL 62701\n"
    "                  USA\n"
    "Phone (cell)      +1 217 555 0100\n"
    "E-mail (work)     mary@example.org\n"
    "Note              Met at the fair\n"
    "UID               urn:uuid:5f1c\n"
    "Kept              X-SPOUSE:John\n";

// The German address has its postal code before the town, where Mary's ends with it, and the
// country appears as DE because the contact has only a country code.
const char* const kMuller =
    "Name              Jürgen Müller\n"
    "Address           Hauptstr. 5\n"
    "                  10115 Berlin\n"
    "                  DE\n";

// The name as the search takes it: the key's beginning, case ignored,
// blanks kept, UTF-8 made code page 437 as typed keys are.
TEST_F(Show, TheContactOfTheMatchingRecordAsText) {
  // The pairs that fail mark the limits: "stj" lacks the blank in the key ST JOHN, and "mu" is not
  // the beginning of MÜLLER, as ü is a letter of its own here and is not folded to u. No match is
  // status 1, with the name repeated as it was typed.
  struct {
    const char* name;
    int status;
    std::string out, err;
  } const cases[] = {
      {"st j", 0, kMary, ""},
      {"ST JOHN, MARY", 0, kMary, ""},
      {"mü", 0, kMuller, ""},
      {"MÜLLER", 0, kMuller, ""},
      {"stj", 1, "", "keltoadr show: no live record matches 'stj'\n"},
      {"mu", 1, "", "keltoadr show: no live record matches 'mu'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRun run = Keltoadr({"show", c.name});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(Show, AsAVcardTheWholeContact) {
  BatchRun run = Keltoadr({"show", "st", "--format", "vcard"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Compared by reading it back, not byte by byte, so the order or folding of the vCard's lines
  // may change while a field lost on the way still fails.
  auto back = interchange::ReadContacts(run.out, interchange::ContactFormat::Vcard);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(kelto::test::ContactText(back[0].contact), kelto::test::ContactText(MaryStJohn()));
}

// Not at a terminal every match is shown, numbered; at one they are listed
// and the one chosen is shown.
TEST_F(Show, SeveralMatchesShownOrChosenFrom) {
  BatchRun all = Keltoadr({"show", "smith"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out,
            "-- 1 of 2 --\nName              Ann Smith\n\n"
            "-- 2 of 2 --\nName              Bo Smith\n");
  const std::string list = "1. Ann Smith\n2. Bo Smith\nShow which (1-2)? ";
  // The prompt ends without a line break, so the chosen contact follows it directly in the output.
  // A number out of range, an empty line and the end of input each give status 1, with the list
  // already written and no second question.
  struct {
    const char* answer;
    int status;
    std::string out, err;
  } const cases[] = {
      {"2\n", 0, list + "Name              Bo Smith\n", ""}, {"1\n", 0, list + "Name              Ann Smith\n", ""},
      {"3\n", 1, list, "keltoadr show: none chosen\n"},      {"\n", 1, list, "keltoadr show: none chosen\n"},
      {"", 1, list, "keltoadr show: none chosen\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    std::istringstream in(c.answer);
    std::ostringstream out, err;
    // Called directly so that the answer can come from a stream, which makes it list the matches
    // and ask.
    EXPECT_EQ(ShowContacts({{}, {"smith"}}, out, err, &in), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
  // One match is shown without asking.
  std::istringstream none;
  std::ostringstream out, err;
  // The stream is empty: had the command asked, it would have met the end of input and given
  // status 1, as in the last case above.
  EXPECT_EQ(ShowContacts({{}, {"st"}}, out, err, &none), 0);
  EXPECT_EQ(out.str(), kMary);
}

// A database without a store: the record's fields, and no store made.
class ShowWithoutStore : public InDataDir {};

TEST_F(ShowWithoutStore, TheRecordsFieldsAndNothingWritten) {
  // Written straight into names.dat, so no contact store comes into being before the command runs.
  WriteFile(model::kNamesFile,
            model::test::RecordsBytes({model::MakeRecord("John", "Smith", "1 Main St", "Springfield IL 62701", 1)}));
  const std::string names = ReadFile(model::kNamesFile);
  BatchRun run = Keltoadr({"show", "sm"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Name              John Smith\n"
            "Address           1 Main St\n"
            "                  Springfield IL 62701\n");
  EXPECT_FALSE(std::filesystem::exists(model::kContactStoreFile));
  EXPECT_EQ(ReadFile(model::kNamesFile), names);
}

// Status 2 keeps a wrong command line apart from the 1 of a search that finds nothing. The three
// are no name, two names, and a format show does not take.
TEST_F(Show, Misuse) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"show"}, {"show", "a", "b"}, {"show", "a", "--format", "csv"}}) {
    // The sizes 1, 3 and 4 differ, so they are enough to tell which command line failed.
    SCOPED_TRACE(args.size());
    EXPECT_EQ(Keltoadr(args).status, 2);
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
