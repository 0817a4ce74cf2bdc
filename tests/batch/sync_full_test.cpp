// keltoadr sync into an address file that is nearly full: the new cards
// of the server that find no slot are refused by name, none of them half
// written, and the token is kept back so that a later sync, once there is
// room, takes them.

#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/locked_store.hpp"
#include "large_files.hpp"
#include "model/address_record.hpp"
#include "model/sync_state.hpp"
#include "scripted_sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

constexpr int kFree = 2;  // slots left for the server's three new cards

class SyncIntoAFullFile : public SyncWithScript {
 protected:
  // The file two short of full, every contact of it synced before (each
  // with the card it was sent as, the token saved): the sync's only work
  // is the server's new cards.
  void SetUp() override {
    Start("");
    Import(Rows(model::kMaxRecords - kFree, [](int i) {
      const std::string n = std::to_string(i);
      return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:old-" + n + "\r\nN:" + (i == 0 ? "Doomed" : "Name" + n) +
             ";Ann;;;\r\nFN:Ann Name" + n + "\r\nEND:VCARD\r\n";
    }));
    InStore([&](model::ContactStore& store) {
      for (const auto& [slot, person] : LiveContactsOf(store)) {
        std::string card;
        interchange::AppendVcardContact(card, person, interchange::VcardVersion::V3);
        model::PutSyncedCard(store, {person.Uid, "/alice/book/" + person.Uid + ".vcf", "\"0\"", card});
      }
      model::SaveSyncToken(store, BookUrl(), "0");
    });
    for (const char* name : {"Ada Early", "Bea Early", "Sal Refused"})
      PutOnServer(std::string("new-") + name[0] + ".vcf", Card(std::string("new-") + name[0], name));
  }

  void InStore(const std::function<void(model::ContactStore&)>& work) {
    const fs::path back = fs::current_path();
    fs::current_path(root_ / "data");
    std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
    ASSERT_TRUE(store);
    {
      model::StoreTransaction transaction(*store);
      work(*store);
      transaction.Commit();
    }
    fs::current_path(back);
  }

  // The records of names.dat, the live contacts of the store and the
  // token saved.
  struct Files {
    int records = 0;
    std::size_t contacts = 0;
    std::string token;
  };
  Files Look() {
    Files seen;
    InStore([&](model::ContactStore& store) {
      seen.contacts = LiveContactsOf(store).size();
      seen.token = model::SyncToken(store, BookUrl()).value_or("");
    });
    const fs::path back = fs::current_path();
    fs::current_path(root_ / "data");
    model::DatabaseFiles files;
    EXPECT_TRUE(model::LookAtDatabase(files));
    seen.records = files.RecordCount();
    fs::current_path(back);
    return seen;
  }
};

TEST_F(SyncIntoAFullFile, TheCardsPastTheLastSlotAreRefusedUntilThereIsRoom) {
  const ProgramRun full = Sync();
  EXPECT_EQ(full.status, 1) << full.err;
  EXPECT_EQ(full.err, "keltoadr sync: Sal Refused: the address file is full (32767 names): not added\n");
  EXPECT_NE(full.out.find("fetched 3 (added 2, updated 0, merged 0, deleted 0), sent 0"), std::string::npos)
      << full.out;
  const Files after = Look();
  EXPECT_EQ(after.records, model::kMaxRecords);
  EXPECT_EQ(after.contacts, static_cast<std::size_t>(model::kMaxRecords)) << "a record without its contact";
  EXPECT_EQ(after.token, "0") << "the token saved past a card not taken";
  EXPECT_EQ(Keltoadr("show Early").status, 0);
  EXPECT_EQ(Keltoadr("show Refused").status, 1);

  // A record deleted here makes the room: the next sync takes the card
  // refused, and only it.
  DeleteLocally("Doomed");
  const ProgramRun roomy = Sync();
  EXPECT_EQ(roomy.status, 0) << roomy.err;
  EXPECT_NE(roomy.out.find("fetched 1 (added 1, updated 0, merged 0, deleted 0)"), std::string::npos) << roomy.out;
  EXPECT_EQ(Keltoadr("show Refused").status, 0);
  const Files last = Look();
  EXPECT_EQ(last.contacts, static_cast<std::size_t>(model::kMaxRecords));
  EXPECT_NE(last.token, "0");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
