// keltoadr import of whole contacts: per contact file, the people in it,
// the people kept and the parts the store holds, each record agreeing with
// its contact; who is a duplicate; and the contacts an import holds while
// it decides, packed and let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "batch_run.hpp"
#include "interchange/contact_read.hpp"
#include "model/contact_pack.hpp"
#include "keltoadr/batch/held_people.hpp"
#include "keltoadr/batch/import_duplicate.hpp"
#include "keltoadr/batch/import_intake.hpp"
#include "keltoadr/batch/import_plan.hpp"
#include "model/contact_store.hpp"
#include "model/names_file.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::Contact;

// What the store holds of every contact, summed.
struct Parts {
  // The order of these fields is the order of the numbers in the case table: {2, 1, 3, 1, 1} for
  // vcard21.vcf means two contacts, one address, three phones, one e-mail and one other property.
  // A field added or moved here shifts the meaning of every row there.
  std::size_t contacts = 0, addresses = 0, phones = 0, emails = 0, others = 0;
  bool operator==(const Parts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Parts.
// Without it a failed comparison prints the raw bytes of the struct instead of the counts.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
  return out << p.contacts << " contacts, " << p.addresses << " addresses, " << p.phones << " phones, " << p.emails
             << " e-mails, " << p.others << " other properties";
}

// Takes every slot the store has a record for, fetches those contacts in one call and adds up the
// sizes of their lists.
Parts StoreParts() {
  auto store = model::ContactStore::Open(model::StoreOpen::Existing);
  // With no store to open, all counts are zero. Each row of the table expects at least one
  // contact, so a missing store shows as a mismatch.
  if (!store) return {};
  std::vector<int> slots;
  for (const auto& [slot, bytes] : store->Records()) slots.push_back(slot);
  Parts parts;
  for (const auto& c : store->GetMany(slots)) {
    ++parts.contacts;
    parts.addresses += c->Person.Addresses.size();
    parts.phones += c->Person.Phones.size();
    parts.emails += c->Person.Emails.size();
    parts.others += c->Person.OtherProperties.size();
  }
  return parts;
}

class ImportContacts : public InDataDir {};

TEST_F(ImportContacts, EachFixtureFileKeepsItsPeopleWholeInTheStore) {
  struct Case {
    const char* file;
    // Put between "import" and the file's path. Only headerless.csv needs any: it has no heading
    // line, so its columns are named on the command line.
    std::vector<std::string> options;
    int kept;  // records and contacts; every person of each file is kept
    Parts parts;
  };
  const Case cases[] = {
      // clang-format off
      {"vcard21.vcf", {}, 2, {2, 1, 3, 1, 1}},
      {"vcard30.vcf", {}, 4, {4, 3, 2, 3, 6}},
      {"vcard40.vcf", {}, 2, {2, 3, 2, 1, 5}},
      {"thunderbird.vcf", {}, 1, {1, 1, 1, 1, 0}},
      {"google-new.csv", {}, 3, {3, 3, 3, 2, 4}},
      {"google-old.csv", {}, 2, {2, 1, 1, 1, 4}},
      {"outlook.csv", {}, 2, {2, 3, 4, 2, 4}},
      {"outlook-de-1252.csv", {}, 2, {2, 2, 2, 1, 0}},
      {"plain-de.csv", {}, 1, {1, 1, 1, 1, 1}},
      {"thunderbird.csv", {}, 2, {2, 2, 2, 1, 1}},
      {"french-utf16.csv", {}, 2, {2, 2, 1, 1, 0}},
      {"spanish.csv", {}, 1, {1, 1, 1, 1, 0}},
      {"italian.csv", {}, 1, {1, 1, 1, 0, 0}},
      {"dutch.csv", {}, 1, {1, 1, 1, 1, 0}},
      {"portuguese.csv", {}, 1, {1, 1, 1, 1, 0}},
      {"headerless.csv", {"--columns", "first,last,street,city,state,zip,country,email"}, 2, {2, 2, 0, 1, 0}},
      {"addressbook.abook", {}, 3, {3, 1, 3, 3, 1}},
      {"thunderbird.ldif", {}, 2, {2, 3, 3, 1, 1}},
      {"abook.ldif", {}, 2, {2, 2, 2, 2, 0}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each file gets a directory of its own to import into. The expected counts are for one file
    // alone, so people left from the file before would spoil them.
    fs::create_directory(c.file);
    fs::current_path(c.file);
    std::vector<std::string> args{"import"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(std::string(KELTO_FIXTURES) + "/contacts/" + c.file);
    BatchRun run = Keltoadr(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The summary's wording depends on the number: "1 person kept", but "2 people kept".
    EXPECT_NE(run.err.find(std::to_string(c.kept) + (c.kept == 1 ? " person kept" : " people kept")), std::string::npos)
        << run.err;
    EXPECT_EQ(model::NamesFile::OpenReadOnly().RecordCount(), c.kept);
    // The records in names.dat and the contacts in the store are counted separately, so an import
    // that wrote only one of the two fails here.
    EXPECT_EQ(StoreParts(), c.parts);
    {
      // Locals are destroyed in reverse order, so names and store are closed while the lock is
      // still held. The block ends before the second import starts, which might otherwise meet
      // this exclusive lock.
      const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
      auto store = model::ContactStore::Open(model::StoreOpen::Existing);
      ASSERT_TRUE(store);
      const model::NamesFile names = model::NamesFile::OpenReadOnly();
      EXPECT_FALSE(model::NamesChanged(*store, names)) << "the store saw names.dat as the import left it";
      EXPECT_TRUE(model::StaleSlots(*store, names).empty()) << "each contact holds its record's bytes";
    }
    // The same arguments run against the database just filled. Every row keeps at least one
    // person, so status 1 is expected throughout, and the record count below must not have grown.
    BatchRun again = Keltoadr(args);
    EXPECT_EQ(again.status, c.kept > 0 ? 1 : 0) << "the same people again are all on file";
    EXPECT_EQ(model::NamesFile::OpenReadOnly().RecordCount(), c.kept);
    // Back to the parent, so that the next file's directory is made beside this one and not inside
    // it.
    fs::current_path("..");
  }
}

// Builds a contact from a name and at most one address. With the defaults left as they are it has
// no address at all, which the duplicate cases need to set "an address and none" apart.
Contact Person(std::string given, std::string family, std::vector<std::string> street = {}, std::string locality = "",
               std::string region = "", std::string code = "") {
  Contact c;
  c.Name.Given = std::move(given);
  c.Name.Family = std::move(family);
  // Only a street or a locality brings an address into being; a region or postal code given
  // without either is dropped. The test comes before the moves, which may empty both.
  if (!street.empty() || !locality.empty()) {
    model::PostalAddress& address = c.Addresses.emplace_back();
    address.StreetLines = std::move(street);
    address.Locality = std::move(locality);
    address.Region = std::move(region);
    address.PostalCode = std::move(code);
  }
  return c;
}

TEST(DuplicateKey, IsTheSameNameAtTheSameAddressAsideFromCaseBlanksAndPunctuation) {
  Contact company;
  company.Organization = "Acme Ltd.";
  Contact asTyped = Person("", "ACME LTD");  // a company typed in the screens: its name as the last name
  Contact formatted;
  formatted.Name.Formatted = "Acme Ltd";
  // Differs from the plain Ann Smith it is paired with only by a phone, so equal keys show that
  // phones play no part.
  Contact phone = Person("Ann", "Smith");
  phone.Phones.push_back({"555 0100", {}});
  struct Case {
    const char* name;
    Contact a, b;
    bool duplicate;
  };
  // The rows marked false matter as much as the true ones, for there a match would drop a
  // different person. Blanks inside a name do not count ("Mc Donald" is "McDonald"), but in the
  // town line they part words: "New Town" is not "Newtown", while "10115 Berlin" equals Berlin
  // with code 10115, whatever the order of the words.
  const Case cases[] = {
      {"case, blanks and punctuation", Person("Ann", "Mc Donald", {"1 Elm St."}, "Dover"),
       Person("ann", "McDonald", {"1 elm st"}, "DOVER"), true},
      {"a record's town line and the parts", Person("Ann", "Lee", {}, "Dover DE 19901"),
       Person("Ann", "Lee", {}, "Dover", "DE", "19901"), true},
      {"a town line in another country's order", Person("Jan", "Berg", {}, "10115 Berlin"),
       Person("Jan", "Berg", {}, "Berlin", "", "10115"), true},
      {"street lines split differently", Person("Ann", "Lee", {"1 Elm St", "Apt 2"}),
       Person("Ann", "Lee", {"1 Elm St Apt 2"}), true},
      {"an organisation alone and the record's last name", company, asTyped, true},
      {"a formatted name alone and the organisation", formatted, company, true},
      {"what is not name or address", phone, Person("Ann", "Smith"), true},
      {"Latin-1 capitals", Person("Zoë", "ÅBERG"), Person("ZOË", "åberg"), true},
      {"the same name at another address", Person("Ann", "Smith", {"1 Elm St"}), Person("Ann", "Smith", {"2 Elm St"}),
       false},
      {"an address and none", Person("Ann", "Smith", {"1 Elm St"}), Person("Ann", "Smith"), false},
      {"an address of blanks and punctuation alone and none", Person("Ann", "Lee", {" - ", "#"}, ", ."),
       Person("Ann", "Lee"), true},
      {"the words of the town line moved between its parts", Person("Ann", "Lee", {}, "Dover DE", "", "19901"),
       Person("Ann", "Lee", {}, "Dover", "DE 19901"), true},
      {"a town's words run together", Person("Ann", "Lee", {}, "New Town"), Person("Ann", "Lee", {}, "Newtown"), false},
      {"names alike once cut to the record's width", Person("Christopher", "Smith"), Person("Christophe", "Smith"),
       false},
      {"the given and family names the other way round", Person("Lee", "Ann"), Person("Ann", "Lee"), false},
      {"a blank moved between given and family name", Person("Ann", "Mc Lee"), Person("Ann Mc", "Lee"), false},
      {"another postal code", Person("Ann", "Lee", {}, "Dover", "DE", "19901"),
       Person("Ann", "Lee", {}, "Dover", "DE", "19902"), false},
  };
  for (const Case& c : cases) {
    // Only whether the two keys are equal is checked, not what they look like, so the form of a
    // key can change without touching this test.
    EXPECT_EQ(DuplicateKey(c.a) == DuplicateKey(c.b), c.duplicate) << c.name;
  }
}

// Every contact of every fixture file, which between them have every part,
// and one whose parts are longer than a byte can count or hold any byte.
TEST(ContactPack, EveryPartComesBackAsItWent) {
  std::vector<Contact> contacts;
  for (const auto& entry : fs::directory_iterator(std::string(KELTO_FIXTURES) + "/contacts")) {
    // ReadContacts is given nothing but the file's text here, so headerless.csv, whose columns
    // must be named from outside, is left out along with the .md files.
    if (entry.path().extension() == ".md" || entry.path().filename() == "headerless.csv") continue;
    for (interchange::ReadContact& read : interchange::ReadContacts(model::test::ReadFile(entry.path().string())))
      contacts.push_back(std::move(read.contact));
  }
  // Guards against a fixture directory that yields too little to prove anything, and makes the
  // call to front() below valid.
  ASSERT_GT(contacts.size(), 30u);
  Contact large = contacts.front();
  // 300 is more than the 255 one byte can count to. The length 3 is given because the literal
  // begins with a zero byte, at which a string built without it would end, empty.
  large.Note = std::string(300, 'n') + std::string("\0\x80\xff", 3);
  large.OtherProperties.assign(200, "X-A:1");
  contacts.push_back(large);
  // A contact with nothing set: each text is empty and each count zero.
  contacts.emplace_back();
  for (const Contact& c : contacts) {
    EXPECT_EQ(model::UnpackContact(model::PackContact(c)), c) << c.Name.Formatted;
    // What the import's summary counts, read without unpacking.
    const std::string bytes = model::PackContact(c);  // which the outline's texts are views of
    // The outline must agree with the contact itself, text by text and count by count, since it
    // reads the packed bytes by a path of its own.
    const model::ContactOutline o = model::OutlineOf(bytes);
    const model::ContactName& n = c.Name;
    EXPECT_EQ(std::vector<std::string_view>({o.Prefix, o.Given, o.Additional, o.Family, o.Suffix, o.Formatted,
                                             o.Nickname, o.Organization, o.Title, o.Birthday, o.Note}),
              std::vector<std::string_view>({n.Prefix, n.Given, n.Additional, n.Family, n.Suffix, n.Formatted,
                                             c.Nickname, c.Organization, c.Title, c.Birthday, c.Note}));
    EXPECT_EQ(std::vector<std::size_t>({o.Addresses, o.Phones, o.Emails, o.Urls, o.OtherProperties}),
              std::vector<std::size_t>(
                  {c.Addresses.size(), c.Phones.size(), c.Emails.size(), c.Urls.size(), c.OtherProperties.size()}));
    // A country name or a country code is enough. The check for an empty list comes first, so that
    // Addresses[0] is not touched when there is none.
    EXPECT_EQ(o.FirstAddressHasCountry,
              !c.Addresses.empty() && !(c.Addresses[0].Country.empty() && c.Addresses[0].CountryCode.empty()));
    // What the duplicate keys read: every part before the phones.
    Contact names = c;
    // The expected result is the contact with everything from the phones on emptied. Nickname,
    // organization and title stay set, so they must come back with the name and addresses.
    names.Phones = names.Emails = names.Urls = {};
    names.Birthday = names.Note = {};
    names.OtherProperties = {};
    EXPECT_EQ(model::UnpackNameAndAddresses(model::PackContact(c)), names) << c.Name.Formatted;
  }
  const std::string packed = model::PackContact(large);
  // One byte short has to be an error in both readers, not a contact that has quietly lost its
  // end.
  EXPECT_THROW(model::UnpackContact(std::string_view(packed).substr(0, packed.size() - 1)), std::invalid_argument);
  EXPECT_THROW(model::OutlineOf(std::string_view(packed).substr(0, packed.size() - 1)), std::invalid_argument);
}

TEST(HeldPeopleContacts, ComeBackAcrossChunksAndAfterThoseBeforeAreLetGo) {
  HeldPeople held;
  std::vector<std::string> contacts;
  // Every text has a length of its own, so a neighbour's contact cannot pass for the right one: 7
  // gives 70007 times 'h', 8 gives 308 times 'i'.
  for (int i = 0; i < 400; ++i) {
    // Mostly small, some larger than a chunk of their own.
    contacts.push_back(std::string(i % 50 == 7 ? 70000 + i : 300 + i, static_cast<char>('a' + i % 26)));
    held.Add({{"A", "B" + std::to_string(i), "", ""}, i + 1, {}}, contacts.back());
  }
  for (int i = 0; i < 400; ++i) ASSERT_EQ(held.ContactAt(static_cast<std::size_t>(i)), contacts[i]) << i;
  // Letting contacts go does not renumber the rest: number 200 is still asked for as 200.
  held.DropContactsBefore(200);
  for (int i = 200; i < 400; ++i) ASSERT_EQ(held.ContactAt(static_cast<std::size_t>(i)), contacts[i]) << i;
  // Drops people 0 to 299, the first 200 of whom have already lost their contacts. Those left keep
  // their numbers too, for the person as well as the contact.
  for (int i = 0; i < 300; ++i) held.DropFront();
  for (int i = 300; i < 400; ++i) {
    ASSERT_EQ(held.ContactAt(static_cast<std::size_t>(i)), contacts[i]) << i;
    ASSERT_EQ(held.PersonAt(static_cast<std::size_t>(i)).LastName, "B" + std::to_string(i)) << i;
  }
}

// The plan holds each person's key as a hash of 32 bits: people of one hash
// are told apart by their keys, here all of one hash as if they collided.
TEST(PlanImport, TellsPeopleOfOneHashApartByTheirKeys) {
  std::vector<SourceFile> files(1);
  // A reference into the vector, good only as long as files is not resized.
  HeldPeople& held = files[0].people;
  const Contact ann = Person("Ann", "Lee", {"1 Elm St"}, "Dover"), bo = Person("Bo", "Fox", {"2 Bay Rd"}, "Hull");
  const Contact annAgain = Person("ANN", "Lee", {"1 Elm St."}, "Dover"), cy = Person("Cy", "Ng", {"3 Oak Ln"}, "Ely");
  struct Row {
    const Contact* contact;
    std::uint32_t hash;
    Verdict verdict;
  };
  // Ann and Bo share hash 7 but not a key, so both are imported; the second Ann has the first
  // one's key and is a repeat. The second Bo has a name in his contact, yet hash 0 alone makes him
  // NoName.
  const Row rows[] = {
      {&ann, 7, Verdict::Imported}, {&bo, 7, Verdict::Imported}, {&annAgain, 7, Verdict::EarlierInImport},
      {&bo, 0, Verdict::NoName},  // 0: the reading found no name
      {&cy, 9, Verdict::OnFile},
  };
  for (const Row& row : rows) {
    const Contact& c = *row.contact;
    held.Add({{c.Name.Given, c.Name.Family, "", ""}, 1, {}}, model::PackContact(c), row.hash);
  }
  const ImportPlan plan = PlanImport(files, {DuplicateKey(cy)});
  ASSERT_EQ(plan.people.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(plan.people[i].verdict, rows[i].verdict) << i;
  // The repeat points at the first Ann's entry in this plan, not at Bo's, who has the same hash.
  EXPECT_EQ(plan.people[2].earlier, &plan.people[0]);
  // Only the verdict Imported counts, here Ann and Bo out of five rows.
  EXPECT_EQ(plan.added, 2u);
}

// The import plans for its check and again under the write lock; the
// second is the first unless the keys on file changed in between.
TEST(PlanAgain, KeepsThePlanForTheKeysCheckedAndMakesItAgainForOthers) {
  std::vector<SourceFile> files(1);
  ImportIntake intake;
  // The people come in through the reader and the intake, as opposed to the hand-made hashes of
  // the test above.
  interchange::ReadContactsInto("First Name,Last Name,Street,City\nAnn,Lee,1 Elm St,Dover\nBo,Fox,2 Bay Rd,Hull\n",
                                std::nullopt, {}, intake.Into(files[0]));
  ASSERT_EQ(files[0].people.size(), 2u);
  // The keys are made from the contacts as held, unpacked again, so they belong to exactly what
  // the plan will compare. Bo is the second row of the text, hence index 1.
  const KeysOnFile none, bo = {DuplicateKey(model::UnpackContact(files[0].people.ContactAt(1)))};
  const KeysOnFile ann = {DuplicateKey(model::UnpackContact(files[0].people.ContactAt(0)))};
  struct Case {
    const char* name;
    // The keys the first plan was made with, and those found on file the second time; verdicts are
    // what must hold after the second.
    KeysOnFile checked, onFile;
    std::vector<Verdict> verdicts;
    bool kept;  // the plan handed in comes back
  };
  // In the last row both sets hold one key, so comparing their sizes would not do: the keys
  // themselves have to be compared.
  const Case cases[] = {
      {"nothing on file either time", none, none, {Verdict::Imported, Verdict::Imported}, true},
      {"Bo on file both times", bo, bo, {Verdict::Imported, Verdict::OnFile}, true},
      {"Bo put on file in between", none, bo, {Verdict::Imported, Verdict::OnFile}, false},
      {"Bo deleted in between", bo, none, {Verdict::Imported, Verdict::Imported}, false},
      {"Bo's key replaced by Ann's", bo, ann, {Verdict::OnFile, Verdict::Imported}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportPlan plan = PlanImport(files, c.checked);
    plan.added = 99;  // tells the plan handed in from one made again
    const ImportPlan again = PlanAgain(files, std::move(plan), c.checked, c.onFile);
    // A plan made again counts its own additions, 1 when Bo was put on file in between and 2 when
    // he was deleted, and so loses the 99.
    const auto imported = static_cast<std::size_t>(std::count(c.verdicts.begin(), c.verdicts.end(), Verdict::Imported));
    EXPECT_EQ(again.added, c.kept ? 99u : imported);
    ASSERT_EQ(again.people.size(), c.verdicts.size());
    for (std::size_t i = 0; i < c.verdicts.size(); ++i) {
      EXPECT_EQ(again.people[i].verdict, c.verdicts[i]) << i;
      // Holds for a kept plan and a new one alike: the entries point into files, which must
      // therefore stay in place for as long as a plan is used.
      EXPECT_EQ(again.people[i].file, &files[0]) << i;
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
