/*
 * Tests how edits made to the short fixed-width records find their way back into the fuller
 * contacts. ReprojectChangedFields gets a contact, the record it was projected to and the record
 * as it is now; a field that differs replaces the part of the contact it came from, and the rest
 * is kept. The first test runs a table of such triples in memory. The second goes through
 * OpenStoreForCommand on disk, where a store made by one command meets a names.dat that was
 * rewritten afterwards.
 */
#include "model/contact_reprojection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/command_store.hpp"
#include "model/store_agreement.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

const std::string D(1, DeletedMark);

// Holds more than a record can: prefix, suffix, a middle name, an e-mail, a country and a second
// address. Comparing whole contacts shows when one of these gets lost.
Contact Mary() {
  Contact person;
  person.Uid = "urn:uuid:1";
  person.Name = {"Dr.", "Mary", "Ann", "St John", "Jr.", "Dr. Mary Ann St John Jr."};
  person.Organization = "Acme";
  person.Emails = {{"mary@example.org", {"home"}}};
  person.Addresses = {{{"1 Main St", "Apt 9"}, "Springfield", "IL", "62701", "USA", "US", {"home"}},
                      {{"PO Box 7"}, "Shelbyville", "", "", "", "", {"work"}}};
  return person;
}

// Takes a pointer to a string member of Contact, so it reaches Organization but not the parts
// inside Name.
Contact OneName(std::string Contact::*field, std::string value) {
  Contact person;
  person.*field = std::move(value);
  return person;
}

Contact Company() { return OneName(&Contact::Organization, "Acme Widgets International"); }

TEST(ReprojectChangedFields, AChangedFieldReplacesWhatItCameFromAndTheRestIsKept) {
  // What Mary() projects to: both street lines are joined in one field, and the organisation and
  // second address do not appear.
  const AddressRecord before = MakeRecord("Mary", "St John", "1 Main St Apt 9", "Springfield IL 62701", 3);
  struct Case {
    const char* what;
    Contact old;
    AddressRecord before;  // what old was projected to
    AddressRecord now;
    Contact want;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing changed", Mary(), before, before, Mary()});
  {
    Contact want = Mary();
    want.Name.Family = "Jones";
    want.Name.Formatted.clear();  // the old whole name would go out with the new parts
    cases.push_back(
        {"last name", Mary(), before, MakeRecord("Mary", "Jones", "1 Main St Apt 9", "Springfield IL 62701", 3), want});
  }
  {
    Contact want = Mary();
    want.Name.Given = "Marie";
    want.Name.Formatted.clear();
    cases.push_back({"first name, code page 437 to UTF-8", Mary(), before,
                     MakeRecord("Marie", "St John", "1 Main St Apt 9", "Springfield IL 62701", 3), want});
  }
  {
    Contact want = Mary();
    // The record cannot tell where the first line ended, so the typed text replaces both. Kinds,
    // town and the second address stay.
    want.Addresses[0].StreetLines = {"2 Oak Ave"};
    cases.push_back({"street: both lines become the typed one", Mary(), before,
                     MakeRecord("Mary", "St John", "2 Oak Ave", "Springfield IL 62701", 3), want});
  }
  {
    Contact want = Mary();
    // "10115 Berlin" has no region, so the old IL is cleared and not left beside the new town. The
    // country is not in the record and therefore remains.
    want.Addresses[0].Locality = "Berlin";
    want.Addresses[0].Region = "";
    want.Addresses[0].PostalCode = "10115";
    cases.push_back({"city line read as a locality line; country kept", Mary(), before,
                     MakeRecord("Mary", "St John", "1 Main St Apt 9", "10115 Berlin", 3), want});
  }
  {
    Contact want = Company();
    // The contact has no personal name, so LastName was filled from the organisation and an edit
    // of it goes back there, not into Family.
    want.Organization = "Acme Widgets";
    cases.push_back({"a company's LastName is its organisation", Company(),
                     MakeRecord("", "Acme Widgets International", "", "", 3), MakeRecord("", "Acme Widgets", "", "", 3),
                     want});
  }
  {
    Contact old = OneName(&Contact::Organization, "");
    old.Name.Formatted = "Cher";
    Contact want = old;
    // Here Formatted is itself the source of LastName, so it takes the new text; in the cases
    // above it was only derived from the changed parts and is cleared.
    want.Name.Formatted = "Sonny";
    cases.push_back({"a formatted name alone is replaced, not cleared", old, MakeRecord("", "Cher", "", "", 3),
                     MakeRecord("", "Sonny", "", "", 3), want});
  }
  {
    Contact old;
    old.Name.Given = "Madonna";
    Contact want;
    // A lone given name was projected into LastName, so the new text returns to Given and Family
    // stays empty.
    want.Name.Given = "Ciccone";
    cases.push_back({"a given name alone is LastName's source", old, MakeRecord("", "Madonna", "", "", 3),
                     MakeRecord("", "Ciccone", "", "", 3), want});
  }
  {
    Contact old;
    old.Name.Family = "Smith";
    Contact want = old;
    // The new address holds just the street that was typed; no town, country or kind is made up
    // for it.
    want.Addresses = {{{"5 Elm St"}, "", "", "", "", "", {}}};
    cases.push_back({"an address where the contact had none", old, MakeRecord("", "Smith", "", "", 3),
                     MakeRecord("", "Smith", "5 Elm St", "", 3), want});
  }
  {
    // Byte 20 marks a deleted record in LastName alone; elsewhere it is the
    // letter it shows, code page 437's pilcrow.
    Contact want = Mary();
    want.Name.Given = "\u00b6Ann";
    want.Name.Formatted.clear();
    cases.push_back({"a first name beginning with byte 20 keeps it", Mary(), before,
                     MakeRecord(D + "Ann", "St John", "1 Main St Apt 9", "Springfield IL 62701", 3), want});
  }
  {
    AddressRecord deleted = before;
    // The mark overwrites the S of "St John". The field now differs from `before`, yet only by the
    // mark, so the family name must keep its S.
    deleted.LastName[0] = DeletedMark;
    cases.push_back({"a delete's mark changes no name", Mary(), before, deleted, Mary()});
    AddressRecord renamed = deleted;
    // Here the text behind the mark differs too, so it counts as a rename, and the name is taken
    // over without the mark.
    renamed.LastName = FitField(D + "Jones", kLastNameWidth);
    Contact want = Mary();
    want.Name.Family = "Jones";
    want.Name.Formatted.clear();
    cases.push_back({"a deleted record renamed behind the store's back", Mary(), before, renamed, want});
  }
  for (const Case& c : cases) EXPECT_EQ(ReprojectChangedFields(c.old, c.before, c.now), c.want) << c.what;
}

class CommandStoreTest : public test::InWorkDir {};

TEST_F(CommandStoreTest, TheFirstCommandMakesTheStoreAndALaterOneBelievesTheRecords) {
  std::vector<AddressRecord> records = test::ThreeRecords();
  test::WriteFile(kNamesFile, test::RecordsBytes(records));
  {
    CommandStore first = OpenStoreForCommand(NamesFile::Open());
    EXPECT_TRUE(first.Made);
    StoreTransaction change(first.Store);
    // Passing the same record as before and now changes nothing, so this is the stored contact
    // itself, to which an e-mail address is added that the record cannot hold.
    Contact whole = ReprojectChangedFields(first.Store.Get(1)->Person, records[0], records[0]);
    whole.Emails = {{"john@example.org", {}}};
    // The contact is stored together with the bytes of its record, which gives a later open
    // something to compare names.dat with. The block then ends the first command, destroying the
    // transaction before its store.
    change.Put(1, whole, EncodeRecord(records[0]));
    change.Commit();
  }
  // names.dat written behind the store's back: record 1's street, record 3's name.
  records[0].Street = FitField("9 New Rd", kStreetWidth);
  records[2].FirstName = FitField("Alan", kFirstNameWidth);
  test::WriteFile(kNamesFile, test::RecordsBytes(records));
  CommandStore later = OpenStoreForCommand(NamesFile::Open());
  EXPECT_FALSE(later.Made);
  EXPECT_EQ(later.Reprojected, 2);
  const Contact john = later.Store.Get(1)->Person;
  EXPECT_EQ(john.Addresses.at(0).StreetLines, std::vector<std::string>{"9 New Rd"});
  EXPECT_EQ(john.Emails.size(), 1u) << "what the record does not hold is kept";
  EXPECT_EQ(later.Store.Get(3)->Person.Name.Given, "Alan");
  // The open before this one has already brought the store in line with names.dat, so a further
  // open finds no difference.
  EXPECT_EQ(OpenStoreForCommand(NamesFile::Open()).Reprojected, 0) << "told once, not at every use";
}

}  // namespace
}  // namespace kelto::model
