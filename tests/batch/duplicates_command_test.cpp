// keltoadr duplicates on an imported database: the groups as text and as
// JSON, deleted records left out, the home country from KELTO_COUNTRY.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "batch_run.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// 1 and 3 share a phone written two ways (shown as the first in index
// order, 3, wrote it); 2 and 4 share one name at
// different addresses and are two people; 5 has 1's e-mail address.
constexpr const char* kCards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Anna;;;\r\nFN:Anna Müller\r\nTEL:030 1234567\r\n"
    "EMAIL:anna@example.org\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nFN:John Smith\r\nADR:;;1 High St;London;;SW1A "
    "1AA;UK\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Ann;;;\r\nFN:Ann Meier\r\nTEL:+49 30 123 45 67\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nFN:John Smith\r\nADR:;;9 Low Rd;Leeds;;LS1 "
    "1AA;UK\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Quote;Say \"Hi\";;;\r\nFN:Say \"Hi\" "
    "Quote\r\nEMAIL:Anna@Example.org\r\nEND:VCARD\r\n";

// Imports the five cards through the real import command, so each test starts with slots 1 to 5 in
// card order.
class DuplicatesCommand : public InDataDir {
 protected:
  DuplicatesCommand() {
    // Set before the import and kept for the test body: with DE as home, 030 1234567 loses its
    // leading 0 and gains +49, giving the same digits as +49 30 123 45 67.
    setenv("KELTO_COUNTRY", "DE", 1);
    model::test::WriteFile("people.vcf", kCards);
    // EXPECT, because gtest's ASSERT macros cannot be used in a constructor. A failed import is
    // reported, but the test body still runs.
    EXPECT_EQ(Keltoadr({"import", "people.vcf"}).status, 0);
  }
  // The environment belongs to the whole test process, so a value left set would reach later
  // tests.
  ~DuplicatesCommand() override { unsetenv("KELTO_COUNTRY"); }
};

TEST_F(DuplicatesCommand, ListsEachGroupWithItsReasonsAndSlots) {
  const BatchRun run = Keltoadr({"duplicates"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Slots 3 and 5 share nothing directly; 1 joins them, by phone with 3 and by e-mail with 5, so
  // one group carries both reasons. The address is shown in slot 1's spelling, as 1 precedes 5 in
  // index order.
  EXPECT_EQ(run.out,
            "1. same e-mail address (anna@example.org); same phone number (+49 30 123 45 67)\n"
            "   #3  Meier, Ann\n"
            "   #1  Müller, Anna\n"
            "   #5  Quote, Say \"Hi\"\n");
}

TEST_F(DuplicatesCommand, JsonHoldsTheSameGroupsEscaped) {
  const BatchRun run = Keltoadr({"duplicates", "--format", "json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "[\n {\"reasons\": [{\"rule\": \"email\", \"text\": \"same e-mail address\", \"value\": "
      "\"anna@example.org\"}, {\"rule\": \"phone\", \"text\": \"same phone number\", \"value\": \"+49 30 123 45 "
      "67\"}], "
      "\"contacts\": [{\"slot\": 3, \"name\": \"Ann Meier\", \"record\": \"Meier, Ann\"}, {\"slot\": 1, \"name\": "
      "\"Anna Müller\", \"record\": \"Müller, Anna\"}, {\"slot\": 5, \"name\": \"Say \\\"Hi\\\" Quote\", "
      "\"record\": \"Quote, Say \\\"Hi\\\"\"}]}\n]\n");
}

TEST_F(DuplicatesCommand, WithoutAHomeCountryANationalNumberMatchesNoInternationalOne) {
  // Set to empty, with LC_ALL=C overriding the other locale variables, so the machine's own locale
  // cannot supply a country.
  setenv("KELTO_COUNTRY", "", 1);
  setenv("LC_ALL", "C", 1);
  const BatchRun run = Keltoadr({"duplicates"});
  unsetenv("LC_ALL");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("phone"), std::string::npos) << run.out;
  // Slots 1 and 5 still match by e-mail, which shows that the missing phone reason does not come
  // from an empty listing.
  EXPECT_NE(run.out.find("#5"), std::string::npos) << run.out;
}

TEST_F(DuplicatesCommand, ADeletedRecordIsNoDuplicate) {
  // The merge keeps slot 1 and deletes 5, taking the e-mail match with it; only the phone match
  // between 3 and 1 remains.
  ASSERT_EQ(Keltoadr({"merge", "#1", "#5"}).status, 0);
  const BatchRun run = Keltoadr({"duplicates"});
  EXPECT_EQ(run.out,
            "1. same phone number (+49 30 123 45 67)\n"
            "   #3  Meier, Ann\n"
            "   #1  Müller, Anna\n");
}

TEST_F(DuplicatesCommand, NoGroupsAndAnUnknownFormat) {
  ASSERT_EQ(Keltoadr({"merge", "#1", "#5"}).status, 0);
  // Slots 1, 2 and 4 are left, hence the 3 contacts below; the two John Smiths still form no
  // group.
  ASSERT_EQ(Keltoadr({"merge", "#1", "#3"}).status, 0);
  const BatchRun none = Keltoadr({"duplicates", "--format", "json"});
  EXPECT_EQ(none.status, 0);
  // JSON output stays a valid document, an empty array, while the text format prints nothing to
  // out and puts its message on err.
  EXPECT_EQ(none.out, "[]\n");
  const BatchRun text = Keltoadr({"duplicates"});
  EXPECT_EQ(text.out, "");
  EXPECT_NE(text.err.find("no duplicates among 3 contacts"), std::string::npos) << text.err;
  EXPECT_EQ(Keltoadr({"duplicates", "--format", "csv"}).status, 2);
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
