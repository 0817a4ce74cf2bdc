/*
 * Writes contacts into a real store file and reads them back by the store's own getters, by a
 * second raw SQLite connection, or as a dump of the whole database. The awkward contacts come from
 * one table, and the expected search rows are worked out with the same packing and word functions
 * the store's rows are compared to, so the tests show that those rows keep in step with the
 * contacts, not that the words themselves are well chosen. Writes go through a StoreTransaction,
 * which must be committed before another connection can see them.
 */
#include "model/contact_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/contact_pack.hpp"
#include "model/contact_schema.hpp"
#include "model/contact_words.hpp"
#include "model/query_lines.hpp"
#include "model/shared_database.hpp"
#include "model/every_part_contact.hpp"
#include "model/store_dump.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::Everything;
using test::FailureOf;
using test::Person;

RecordBytes BytesOf(const AddressRecord& record) { return EncodeRecord(record); }

// Contacts whose fields each hold what a store could get wrong: every field
// at once, nothing at all, text other than ASCII, SQL in a value, a zero
// byte, empty entries in lists, one list long.
std::vector<Contact> ContactTable() {
  // The positions matter to the tests, which put table[i] in slot i + 1: the empty contact at 1 is
  // the one made deleted in the older-store test, the one at 3 has the UID with a zero byte, and
  // the one at 0 must have an e-mail address.
  std::vector<Contact> table{Everything(), Contact{}};
  Contact unicode;
  unicode.Name = {"", "Γιώργος", "", "Παπαδόπουλος", "", "Γιώργος Παπαδόπουλος"};
  unicode.Addresses = {{{"北京市朝阳区"}, "北京", "", "100000", "中国", "CN", {"home"}}};
  // The e and its accent are two code points (CC 81 is U+0301 in UTF-8), so a store that
  // normalised text to a single é would not give back an equal note.
  unicode.Note = "emoji 🙂 and combining e\xCC\x81";
  table.push_back(unicode);
  Contact hostile;
  hostile.Name.Family = "Robert'); DROP TABLE contact;--";
  // The length 9 counts 4 letters, the zero byte and 4 more letters; without it the string would
  // end at "with".
  hostile.Uid = std::string("with\0zero", 9);
  hostile.Phones = {{"", {""}}, {"555", {"", "x"}}};
  hostile.OtherProperties = {"", "X-A:1", ""};
  table.push_back(hostile);
  Contact many;
  many.Name.Formatted = "Many Ways";
  for (int i = 0; i < 40; ++i)
    many.Emails.push_back({"p" + std::to_string(i) + "@example.org", {"k" + std::to_string(i)}});
  table.push_back(many);
  return table;
}

std::optional<ContactStore> Created() { return ContactStore::Open(StoreOpen::Create); }

class ContactStoreTest : public test::InWorkDir {};

TEST_F(ContactStoreTest, EveryContactComesBackFromAFreshConnectionExactlyAsPut) {
  const std::vector<Contact> table = ContactTable();
  {
    // The block closes the transaction and then the store, so what is read below comes from the
    // file and not from anything this connection still held.
    auto store = Created();
    StoreTransaction transaction(*store);
    for (std::size_t i = 0; i < table.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      // Each record has its own name and its slot as its number, so a record returned for the
      // wrong slot cannot compare equal.
      transaction.Put(slot, table[i], BytesOf(Person("F" + std::to_string(i), "L", static_cast<std::int16_t>(slot))));
    }
    transaction.Commit();
  }
  auto store = ContactStore::Open(StoreOpen::Existing);
  ASSERT_TRUE(store);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    std::optional<StoredContact> back = store->Get(slot);
    ASSERT_TRUE(back) << "slot " << slot;
    EXPECT_EQ(back->Person, table[i]) << "slot " << slot;
    EXPECT_EQ(back->Record, BytesOf(Person("F" + std::to_string(i), "L", static_cast<std::int16_t>(slot))));
    EXPECT_FALSE(back->Deleted);
  }
  // Several at once keep the order asked, with nothing for a slot without one.
  const int slots[] = {3, 99, 1};
  std::vector<std::optional<StoredContact>> some = store->GetMany(slots);
  ASSERT_EQ(some.size(), 3u);
  ASSERT_TRUE(some[0] && some[2]);
  EXPECT_EQ(some[0]->Person, table[2]);
  EXPECT_FALSE(some[1]);
  EXPECT_EQ(some[2]->Person, table[0]);
  // Index 3 is slot 4. A lookup that took the UID as a C string would search for "with" alone.
  EXPECT_EQ(store->FindByUid(table[3].Uid), 4);
  // Three contacts of the table have an empty UID (slots 2, 3 and 5), and still none of them may
  // be found by it.
  EXPECT_EQ(store->FindByUid(""), std::nullopt) << "contacts without a UID are not one another's";
  EXPECT_EQ(store->RecordOf(2), BytesOf(Person("F1", "L", 2)));
  EXPECT_EQ(store->RecordOf(7), std::nullopt);
}

// An import writes tens of thousands of contacts in one transaction: each
// must cost the store one row, however many addresses, phones and kinds it
// has, whether it is new, replaces another's slot or is an edit.
TEST_F(ContactStoreTest, AWholeContactIsOneRowWhateverItHolds) {
  auto store = Created();
  StoreTransaction transaction(*store);
  Contact other = Everything();
  other.Uid = "urn:uuid:other";
  // The row of its search words beside it, written when they change.
  const struct {
    const char* what;
    // Aggregate initialisation with braces lets this reference keep the temporary from
    // Everything() alive as long as the array; a constructor in this struct would end that and
    // leave the reference dangling.
    const Contact& person;
    int rows;
  } puts[] = {
      {"a new contact", Everything(), 2}, {"the same again, as an edit", Everything(), 1}, {"another UID", other, 1}};
  for (const auto& put : puts) {
    // SQLite counts changed rows over the life of the connection, so the difference is the cost of
    // one Put. The first writes the contact and its words, 2 rows; the edit and the change of UID
    // leave the words as they were, so each costs 1.
    const int before = sqlite3_total_changes(store->Handle());
    transaction.Put(1, put.person, BytesOf(Person("Mary", "St John", 1)));
    EXPECT_EQ(sqlite3_total_changes(store->Handle()) - before, put.rows) << put.what;
    EXPECT_EQ(store->Get(1)->Person, put.person) << put.what;
  }
  EXPECT_EQ(store->FindByUid(Everything().Uid), std::nullopt) << "the replaced contact's UID is gone";
  EXPECT_EQ(store->FindByUid("urn:uuid:other"), 1);
}

// A contact's row changed outside this program so that it no longer
// unpacks is refused, not read as a contact with parts missing.
TEST_F(ContactStoreTest, AContactRowThatDoesNotUnpackIsADamagedStore) {
  // One byte short, one byte too many and a lone FF byte: unpacking has to use up the bytes
  // exactly, so leftovers are refused as well as a cut.
  const char* const damage[] = {"UPDATE contact SET packed = substr(packed, 1, length(packed) - 1)",
                                "UPDATE contact SET packed = packed || x'00'", "UPDATE contact SET packed = x'ff'"};
  for (const char* sql : damage) {
    // Each pass needs a new file, because the one before left a damaged row in it. That pass's
    // store was closed at the end of the loop body.
    std::filesystem::remove(kContactStoreFile);
    auto store = Created();
    {
      StoreTransaction transaction(*store);
      transaction.Put(1, Everything(), BytesOf(Person("Mary", "St John", 1)));
      transaction.Commit();
    }
    ASSERT_EQ(sqlite3_exec(store->Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    EXPECT_EQ(FailureOf([&] { store->Get(1); }), "The contact store is damaged") << sql;
  }
}

TEST_F(ContactStoreTest, ADeletedContactIsKeptUntilItsSlotIsReused) {
  // A deleted record has the mark in place of the first byte of the family name: "St John" becomes
  // the mark and "t John".
  const std::string D(1, DeletedMark);
  auto store = Created();
  Contact old = Everything();
  Contact fresh;
  fresh.Uid = "new-one";
  fresh.Name.Family = "Newman";
  {
    StoreTransaction transaction(*store);
    transaction.Put(5, old, BytesOf(Person("Mary", "St John", 5)));
    transaction.Commit();
  }
  {
    StoreTransaction transaction(*store);
    EXPECT_TRUE(transaction.MarkDeleted(5, BytesOf(Person("Mary", D + "t John", 5))));
    // Slot 6 holds no contact, so the call answers false, and the Get(6) below shows that it made
    // no row either.
    EXPECT_FALSE(transaction.MarkDeleted(6, BytesOf(Person("No", D + "body", 6))));
    transaction.Commit();
  }
  std::optional<StoredContact> deleted = store->Get(5);
  ASSERT_TRUE(deleted);
  EXPECT_TRUE(deleted->Deleted);
  EXPECT_EQ(deleted->Person, old) << "the deleted contact is kept whole, for a later sync to tell";
  EXPECT_EQ(deleted->Record, BytesOf(Person("Mary", D + "t John", 5)));
  EXPECT_EQ(store->Get(6), std::nullopt);
  EXPECT_EQ(store->FindByUid(old.Uid), 5);
  {
    StoreTransaction transaction(*store);
    transaction.Put(5, fresh, BytesOf(Person("", "Newman", 5)));
    transaction.Commit();
  }
  std::optional<StoredContact> reused = store->Get(5);
  ASSERT_TRUE(reused);
  EXPECT_FALSE(reused->Deleted);
  EXPECT_EQ(reused->Person, fresh) << "nothing of the old contact's lists stays behind";
  EXPECT_EQ(store->FindByUid(old.Uid), std::nullopt);
}

// What the store keeps of a live contact for a search: its words, their
// pairs and the query's lines (none without an e-mail address).
struct SearchRow {
  std::string words;
  // SQLite hands integers back as signed 64-bit values, so WordsOf casts its pairs to the same
  // type before the two are compared.
  std::int64_t pairs = 0;
  std::string lines;
  bool operator==(const SearchRow&) const = default;
};

// Copies the bytes, since SQLite's pointer lasts only until the statement moves on. The length
// comes from SQLite, so a zero byte does not end the string, and an empty blob, given as a null
// pointer with length 0, becomes an empty string.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  return std::string(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Every search row, by slot, as a fresh connection reads it.
std::map<int, SearchRow> WordsRows() {
  sqlite3* db = nullptr;
  std::map<int, SearchRow> rows;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
  // compile in a function that returns one.
  EXPECT_EQ(sqlite3_open_v2(kContactStoreFile, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT slot, words, pairs, lines FROM contact_words", -1, &statement, nullptr),
            SQLITE_OK);
  while (sqlite3_step(statement) == SQLITE_ROW)
    rows[sqlite3_column_int(statement, 0)] = {ColumnBytes(statement, 1), sqlite3_column_int64(statement, 2),
                                              ColumnBytes(statement, 3)};
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// The row the store should hold for a live contact. The parts are read from the packed form, as
// ReadSearchParts takes that and not a Contact; the pairs are derived from the words, the lines
// from the parts.
SearchRow WordsOf(const Contact& c) {
  const std::string packed = PackContact(c);
  ContactSearchParts parts;
  ReadSearchParts(packed, parts);
  const std::string words = SearchWordsOf(parts);
  return {words, static_cast<std::int64_t>(SearchPairsOf(words)), QueryLinesOf(parts)};
}

// Each way of writing a contact keeps its search words: a live contact's,
// none for a deleted or removed one.
TEST_F(ContactStoreTest, EveryWriteKeepsTheSearchWordsOfTheLiveContacts) {
  const std::string D(1, DeletedMark);
  Contact mary = Everything();
  Contact newman;
  newman.Name.Family = "Newman";
  newman.Emails = {{"nm@example.org", {}}};
  auto store = Created();
  using Rows = std::map<int, SearchRow>;
  // The steps run in order on one store, and rows is the whole table expected after each, not the
  // change. Slot 2, for instance, gains a row when added, loses it when marked deleted and gets
  // Mary's when reused; slot 3 is put already deleted and never has one.
  const struct {
    const char* what;
    std::function<void(StoreTransaction&)> write;
    Rows rows;
  } steps[] = {
      {"put",
       [&](StoreTransaction& t) { t.Put(1, mary, BytesOf(Person("Mary", "St John", 1))); },
       {{1, WordsOf(mary)}}},
      {"added packed",
       [&](StoreTransaction& t) { t.AddPacked(2, PackContact(newman), BytesOf(Person("", "Newman", 2))); },
       {{1, WordsOf(mary)}, {2, WordsOf(newman)}}},
      {"edited",
       [&](StoreTransaction& t) { t.Put(1, newman, BytesOf(Person("Mary", "St John", 1))); },
       {{1, WordsOf(newman)}, {2, WordsOf(newman)}}},
      {"marked deleted",
       [&](StoreTransaction& t) { t.MarkDeleted(2, BytesOf(Person("", D + "ewman", 2))); },
       {{1, WordsOf(newman)}}},
      {"put deleted",
       [&](StoreTransaction& t) { t.Put(3, mary, BytesOf(Person("Mary", D + "t John", 3))); },
       {{1, WordsOf(newman)}}},
      {"slot reused",
       [&](StoreTransaction& t) { t.Put(2, mary, BytesOf(Person("Mary", "St John", 2))); },
       {{1, WordsOf(newman)}, {2, WordsOf(mary)}}},
      {"removed", [&](StoreTransaction& t) { t.Remove(1); }, {{2, WordsOf(mary)}}},
      {"all removed", [&](StoreTransaction& t) { t.RemoveAll(); }, {}},
  };
  for (const auto& step : steps) {
    StoreTransaction transaction(*store);
    step.write(transaction);
    // WordsRows reads through another connection, which sees only what is committed.
    transaction.Commit();
    EXPECT_EQ(WordsRows(), step.rows) << step.what;
  }
  EXPECT_NE(WordsOf(mary), WordsOf(newman)) << "the steps could not tell the two apart";
}

// A store of a version before the search words, or with the words alone,
// gets every live contact's words, pairs and lines at its first open.
TEST_F(ContactStoreTest, AnOlderStoreIsGivenTheSearchRowsOfItsLiveContacts) {
  const std::string D(1, DeletedMark);
  const std::vector<Contact> table = ContactTable();
  const struct {
    const char* what;
    std::string back;  // the store made as that version left it
  } versions[] = {
      {"before the words",
       "DROP TABLE contact_words; PRAGMA user_version = " + std::to_string(kSearchWordsVersion - 1)},
      {"the words alone",
       "ALTER TABLE contact_words DROP COLUMN pairs; ALTER TABLE contact_words DROP COLUMN lines; "
       "PRAGMA user_version = " +
           std::to_string(kSearchWordsVersion)},
  };
  for (const auto& version : versions) {
    std::filesystem::remove(kContactStoreFile);
    std::map<int, SearchRow> expected;
    {
      auto store = Created();
      StoreTransaction transaction(*store);
      for (std::size_t i = 0; i < table.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        // Slot 2 is written as deleted and left out of expected, so an upgrade that gave every
        // contact a row would fail.
        const bool deleted = i == 1;
        transaction.Put(slot, table[i],
                        BytesOf(Person("A", (deleted ? D : "") + "Name", static_cast<std::int16_t>(slot))));
        if (!deleted) expected[slot] = WordsOf(table[i]);
      }
      transaction.Commit();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kContactStoreFile, &db), SQLITE_OK);
    // The version number has to go back along with the tables, since it is what tells the next
    // open that the store is an older one.
    ASSERT_EQ(sqlite3_exec(db, version.back.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << version.what;
    sqlite3_close(db);
    // The store opened here is a temporary, closed again at the end of the statement, so the rows
    // read next are those the upgrade left in the file.
    ASSERT_TRUE(ContactStore::Open(StoreOpen::Existing)) << version.what;
    EXPECT_EQ(WordsRows(), expected) << version.what;
    EXPECT_NE(test::StoreDump().find("PRAGMA user_version\n" + std::to_string(SchemaVersion()) + "|\n"),
              std::string::npos)
        << version.what;
  }
  EXPECT_FALSE(WordsOf(table[0]).lines.empty()) << "the table holds no contact with an e-mail address";
}

TEST_F(ContactStoreTest, FindByUidPrefersTheLiveContact) {
  const std::string D(1, DeletedMark);
  auto store = Created();
  Contact person;
  person.Uid = "same";
  StoreTransaction transaction(*store);
  // The live contact is written between the two deleted ones and has the highest slot, so neither
  // the lowest slot nor the first or last one written would give 9 by chance.
  transaction.Put(2, person, BytesOf(Person("A", D + "one", 2)));
  transaction.Put(9, person, BytesOf(Person("A", "Live", 9)));
  transaction.Put(4, person, BytesOf(Person("A", D + "two", 4)));
  EXPECT_EQ(store->FindByUid("same"), 9);
  EXPECT_TRUE(store->Get(2)->Deleted) << "a Put of a deleted record's bytes gives a deleted contact";
}

TEST_F(ContactStoreTest, OpeningMakesTheSchemaOnceAndUsesARollbackJournal) {
  EXPECT_EQ(ContactStore::Open(StoreOpen::Existing), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(kContactStoreFile)) << "an Existing open creates nothing";
  auto store = Created();
  ASSERT_TRUE(store);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store->Handle(), "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "delete");
  // The statement belongs to the store's connection, so it is finalized before the reset closes
  // that connection.
  sqlite3_finalize(statement);
  store.reset();
  EXPECT_NE(test::StoreDump().find("PRAGMA user_version\n" + std::to_string(SchemaVersion()) + "|\n"),
            std::string::npos);
  // Reopening an up-to-date store changes nothing in it.
  const std::string before = test::StoreDump();
  EXPECT_TRUE(ContactStore::Open(StoreOpen::Existing));
  EXPECT_EQ(test::StoreDump(), before);
}

TEST_F(ContactStoreTest, AStoreOfANewerVersionOrNotADatabaseIsRefusedAndLeftAlone) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  Created().reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kContactStoreFile, &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const std::string newer = test::ReadFile(kContactStoreFile);
  const Case cases[] = {{"a newer version", newer}, {"not a database", std::string(4096, 'x')}};
  for (const Case& c : cases) {
    test::WriteFile(kContactStoreFile, c.bytes);
    // Any failure will do here, as the two cases fail for different reasons; the exact words for a
    // newer version are checked below. The bytes are compared afterwards, because a refused open
    // must not have begun an upgrade or made a new schema.
    EXPECT_NE(FailureOf([] { ContactStore::Open(StoreOpen::Existing); }), "no failure") << c.what;
    EXPECT_EQ(test::ReadFile(kContactStoreFile), c.bytes) << c.what << " is left as it was";
  }
  // The loop left the file full of x, so the newer store is put back to try the Create open, which
  // must refuse it too and not replace it.
  test::WriteFile(kContactStoreFile, newer);
  EXPECT_EQ(FailureOf([] { ContactStore::Open(StoreOpen::Create); }),
            "The contact store was made by a newer version of keltoadr");
}

}  // namespace
}  // namespace kelto::model
