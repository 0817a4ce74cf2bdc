// keltoadr's screens on an address file with a contact store beside it: an
// edit, a delete and an add into the freed slot each leave the store
// agreeing with names.dat, the rest of a contact kept; a names.dat written
// behind the store's back is brought up at the first change and told once.
// The store is made by the model, as an import makes it, and read back
// here with SQL of the test's own.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "database_session.hpp"
#include "model/contact_pack.hpp"
#include "model/contact_schema.hpp"
#include "model/contact_store.hpp"
#include "model/names_file.hpp"
#include "model/record_contact.hpp"
#include "model/store_agreement.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

const std::string kCity = "Springfield IL 62701";

// The store made from dir's names.dat, each contact given a phone the
// record cannot hold.
void MakeStoreWithPhones(const TempDir& dir) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  {
    model::ContactStore store = model::MakeStoreFromNames(model::NamesFile::Open());
    model::StoreTransaction transaction(store);
    for (const auto& [slot, bytes] : store.Records()) {
      model::Contact person = model::ContactFromRecord(model::DecodeRecord(bytes));
      person.Phones = {{"555 010" + std::to_string(slot), {"cell"}}};
      transaction.Put(slot, person, bytes);
    }
    transaction.Commit();
  }
  std::filesystem::current_path(previous);
}

const std::string kSmith = Record("John", "Smith", "12 Main St", kCity, 1);

// Smith in slot 1 and Brown in slot 2, indexed, with a store beside.
void SmithAndBrown(const TempDir& dir) {
  WriteBytes(dir / "names.dat", kSmith + Record("Al", "Brown", "3 Oak Rd", kCity, 2));
  WriteBytes(dir / "names.ndx", IndexLine("BROWN, AL", 2) + IndexLine("SMITH, JOHN", 1));
  MakeStoreWithPhones(dir);
}

// One slot's contact as "deleted given family street city phones", its
// row read with SQL straight from the file and only unpacked by the model.
std::string ContactRow(const TempDir& dir, int slot) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / model::kContactStoreFile).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::string query = "SELECT deleted, packed FROM contact WHERE slot = " + std::to_string(slot);
  sqlite3_stmt* statement = nullptr;
  std::string row = "no contact";
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* packed = static_cast<const char*>(sqlite3_column_blob(statement, 1));
    const model::Contact c =
        model::UnpackContact(std::string_view(packed, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))));
    std::string streets;
    for (const model::PostalAddress& address : c.Addresses)
      for (const std::string& line : address.StreetLines) streets += (streets.empty() ? "" : "/") + line;
    row = std::to_string(sqlite3_column_int(statement, 0)) + " " + c.Name.Given + " " + c.Name.Family + " " +
          (streets.empty() ? "-" : streets) + " " + (c.Addresses.empty() ? "-" : c.Addresses[0].Locality) + " " +
          std::to_string(c.Phones.size());
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return row;
}

// From the menu: the record found under name edited, its first field typed
// over with first.
testing::AssertionResult EditFirstName(TmuxTerminal& t, std::string_view name, std::string_view first) {
  if (testing::AssertionResult started = StartSearch(t, '3', name); !started) return started;
  t.Press("Enter");
  if (!t.WaitFor("CURSOR KEYS:", 25, 1)) return testing::AssertionFailure() << "no edit screen\n" << t.Dump();
  t.Type(first);
  for (int field = 0; field < 4; ++field) t.Press("Enter");
  return testing::AssertionSuccess();
}

TEST(ContactStoreEndToEnd, EditDeleteAndSlotReuseKeepTheStoreAgreeing) {
  TempDir dir;
  SmithAndBrown(dir);
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));

  ASSERT_TRUE(EditFirstName(t, "smi", "Jack"));
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ContactRow(dir, 1), "0 Jack Smith 12 Main St Springfield 1") << "the phone kept";

  ASSERT_TRUE(StartSearch(t, '4', "bro"));
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("Delete this record ?  Y/N ", 25, 27)) << t.Dump();
  t.Type("y");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ContactRow(dir, 2), "1 Al Brown 3 Oak Rd Springfield 1") << "marked, kept whole";

  ASSERT_TRUE(AddRecord(t, {"Eve", "Stone", "5 Elm St", "Shelbyville IL 62565"}));
  EXPECT_EQ(ReadBytes(dir / "names.dat").size(), 2u * 82) << "the freed slot reused";
  EXPECT_EQ(ContactRow(dir, 2), "0 Eve Stone 5 Elm St Shelbyville 0") << "a new contact, nothing of Brown's";
}

TEST(ContactStoreEndToEnd, ANamesFileChangedBehindTheStoresBackIsBroughtUpAtTheFirstChangeAndToldOnce) {
  TempDir dir;
  SmithAndBrown(dir);
  // As a keltoadr built before the store would: Brown moves.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  WriteBytes(dir / "names.dat", kSmith + Record("Al", "Brown", "8 Pine St", kCity, 2));

  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t)) << "the start says nothing of the store";
  EXPECT_EQ(ContactRow(dir, 2), "0 Al Brown 3 Oak Rd Springfield 1") << "the start does not open the store";
  ASSERT_TRUE(EditFirstName(t, "smi", "Jack"));
  ASSERT_TRUE(t.WaitFor("names.dat was changed outside: 1 contact brought up to it", 25, 0)) << t.Dump();
  t.Press("Enter");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ContactRow(dir, 2), "0 Al Brown 8 Pine St Springfield 1");
  EXPECT_EQ(ContactRow(dir, 1), "0 Jack Smith 12 Main St Springfield 1");

  ASSERT_TRUE(EditFirstName(t, "smi", "Joey"));
  ASSERT_TRUE(AtDatabaseMenu(t)) << "told once";
  EXPECT_EQ(ContactRow(dir, 1), "0 Joey Smith 12 Main St Springfield 1");
}

TEST(ContactStoreEndToEnd, TwoKeltoadrChangingOneFileLeaveTheStoreAgreeing) {
  TempDir dir;
  SmithAndBrown(dir);
  TmuxTerminal a(Keltoadr(), {}, 80, 25, dir.Path());
  TmuxTerminal b(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(a));
  ASSERT_TRUE(AtDatabaseMenu(b));
  ASSERT_TRUE(EditFirstName(a, "smi", "Jack"));
  ASSERT_TRUE(EditFirstName(b, "bro", "Bo"));
  ASSERT_TRUE(AtDatabaseMenu(a)) << "no notice: each change kept the store up to date";
  ASSERT_TRUE(AtDatabaseMenu(b)) << "no notice: each change kept the store up to date";
  ASSERT_TRUE(AddRecord(b, {"Eve", "Stone", "5 Elm St", "Shelbyville IL 62565"}));
  EXPECT_EQ(ContactRow(dir, 1), "0 Jack Smith 12 Main St Springfield 1");
  EXPECT_EQ(ContactRow(dir, 2), "0 Bo Brown 3 Oak Rd Springfield 1");
  EXPECT_EQ(ContactRow(dir, 3), "0 Eve Stone 5 Elm St Shelbyville 0");
}

}  // namespace
}  // namespace kelto::e2e::db
