// keltoadr sync against the tests' own scripted server (scripted_dav.py)
// for what the real server of the other tests does not do: Digest
// authentication, changes answered in parts (507), vCard 4.0, and a card
// changed by another client between the sync's listing and its PUT.

#include "scripted_sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// Killed at each request of a first sync (the server has done it, the
// sync never hears): the next sync completes it, nothing lost or doubled.
TEST_F(SyncWithScript, KilledAtEachStepThenRerunLosesAndDoublesNothing) {
  Start("");
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at request " + std::to_string(step));
    StopServer();
    fs::remove_all(root_);
    MakeRoot();
    StartServer();
    Seed();
    pid_t child = 0;
    if (!SyncUntilStep(step, child)) break;
    steps = step;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const ProgramRun rerun = Sync();
    EXPECT_EQ(rerun.status, 0) << rerun.err;
    EXPECT_EQ(CardsThere(), 4);
    EXPECT_EQ(CardsHere(), 4);
    const ProgramRun settled = Sync();
    EXPECT_EQ(settled.status, 0) << settled.err;
    EXPECT_NE(settled.out.find("fetched 0 (added 0, updated 0, merged 0, deleted 0), sent 0"), std::string::npos)
        << settled.out;
  }
  // The two listings, the fetch and the two cards sent.
  EXPECT_EQ(steps, 5);
}

// The server stopped while the sync waits for an answer: the sync stops
// with the cause, and once the server is back the next one completes.
TEST_F(SyncWithScript, TheServerStoppedMidSyncThenBack) {
  Start("");
  Seed();
  pid_t child = 0;
  ASSERT_TRUE(SyncUntilStep(4, child));  // the first PUT done, unanswered
  StopServer();
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  StartServer();
  const ProgramRun rerun = Sync();
  EXPECT_EQ(rerun.status, 0) << rerun.err;
  EXPECT_EQ(CardsThere(), 4);
  EXPECT_EQ(CardsHere(), 4);
}

// The store made to refuse one card of a fetched batch, as a full disk or
// a damaged store would fail its write: none of the batch's cards is
// taken, neither the new ones before it nor the changes of cards on file,
// and once the store takes it again the next sync takes them all.
TEST_F(SyncWithScript, AFailureMidBatchTakesNoneOfTheBatch) {
  struct Case {
    const char* what;
    bool syncedBefore;  // the first cards are on file and changed on the server
  };
  for (const Case& c : {Case{"a first sync", false}, Case{"changes and a new card", true}}) {
    SCOPED_TRACE(c.what);
    StopServer();
    Start("");
    Import(Card("l1", "Lee Local"));
    for (const char* uid : {"s1", "s2"}) PutOnServer(uid + std::string(".vcf"), Card(uid, uid + std::string(" Early")));
    if (c.syncedBefore) {
      ASSERT_EQ(Sync().status, 0);
      for (const char* uid : {"s1", "s2"})
        PutOnServer(uid + std::string(".vcf"), Card(uid, uid + std::string(" Early"), "NOTE:changed there\r\n"));
    }
    PutOnServer("s3.vcf", Card("s3", "Sal Refused"));
    const auto store = [&](const char* sql) {
      const fs::path back = fs::current_path();
      fs::current_path(root_ / "data");
      std::optional<model::ContactStore> opened = model::ContactStore::Open(model::StoreOpen::Existing);
      ASSERT_TRUE(opened);
      opened->Connection().Execute(sql);
      fs::current_path(back);
    };
    store(
        "CREATE TRIGGER refuse BEFORE INSERT ON contact WHEN NEW.uid = 's3' "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    const std::string before = Keltoadr("export --format vcard").out;
    const ProgramRun failed = Sync();
    EXPECT_EQ(failed.status, 2) << failed.err;
    EXPECT_EQ(Keltoadr("export --format vcard").out, before);
    store("DROP TRIGGER refuse;");
    const ProgramRun rerun = Sync();
    ASSERT_EQ(rerun.status, 0) << rerun.err;
    EXPECT_EQ(CardsHere(), 4);
    EXPECT_EQ(CardsThere(), 4);
    EXPECT_EQ(Count(Keltoadr("export --format vcard").out, "changed there"), c.syncedBefore ? 2 : 0);
    fs::remove_all(root_);
  }
}

// A card no reader can take is told and skipped; the rest is synced and
// the next sync tells it again rather than losing it.
TEST_F(SyncWithScript, AnUnreadableCardIsSkippedTheRestSynced) {
  Start("");
  PutOnServer("bad.vcf", "this is no card\r\n");
  PutOnServer("good.vcf", Card("good", "Gil Good"));
  for (int run = 0; run < 2; ++run) {
    const ProgramRun ran = Sync();
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("bad.vcf: the card cannot be read: skipped"), std::string::npos) << ran.err;
  }
  EXPECT_EQ(Keltoadr("show Good").status, 0);
  EXPECT_EQ(CardsHere(), 1);
}

// A card the server moved (its UID at a new href, the old one gone) is the
// same contact, neither deleted nor doubled.
TEST_F(SyncWithScript, ACardMovedOnTheServerStaysOneContact) {
  Start("");
  PutOnServer("old.vcf", Card("m-1", "Mo Moved", "NOTE:before\r\n"));
  ASSERT_EQ(Sync().status, 0);
  ASSERT_EQ(Http("DELETE", "/alice/book/old.vcf").Status, 204);
  PutOnServer("new.vcf", Card("m-1", "Mo Moved", "NOTE:after\r\n"));
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(CardsHere(), 1);
  EXPECT_NE(Keltoadr("show Moved").out.find("after"), std::string::npos);
  EXPECT_EQ(CardsThere(), 1);
}

TEST_F(SyncWithScript, DeletedHereIsDeletedThereUnlessChangedThere) {
  Start("");
  PutOnServer("g.vcf", Card("g-1", "Gus Gone"));
  PutOnServer("c.vcf", Card("c-1", "Cat Changed"));
  ASSERT_EQ(Sync().status, 0);
  DeleteLocally("Gone");
  DeleteLocally("Changed");
  PutOnServer("c.vcf", Card("c-1", "Cat Changed", "NOTE:changed there\r\n"));
  const ProgramRun ran = Sync();
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("Cat Changed: deleted here and changed on the server: kept"), std::string::npos) << ran.err;
  EXPECT_EQ(Http("GET", "/alice/book/g.vcf").Status, 404);
  EXPECT_NE(Keltoadr("show Changed").out.find("changed there"), std::string::npos);
  EXPECT_EQ(CardsThere(), 1);
  EXPECT_EQ(CardsHere(), 1);
  EXPECT_EQ(Sync().status, 0);
}

// With the token still good and nothing changed, a sync is one request.
TEST_F(SyncWithScript, NothingChangedIsOneRequest) {
  Start("");
  Seed();
  ASSERT_EQ(Sync().status, 0);
  ASSERT_EQ(Sync().status, 0);
  fs::remove(root_ / "port.log");
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Slurp(root_ / "port.log"), "REPORT /alice/book/\n");
}

TEST_F(SyncWithScript, DigestAuthentication) {
  Start("--digest");
  PutOnServer("d.vcf", Card("d-1", "Dan Digest"));
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Keltoadr("show Digest").status, 0);
  Netrc("wrong", 0600);
  const ProgramRun refused = Sync();
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("authentication failed for alice at 127.0.0.1:" + port_), std::string::npos)
      << refused.err;
}

TEST_F(SyncWithScript, ChangesAnsweredInPartsAreAllTaken) {
  Start("--truncate");
  const std::vector<std::pair<std::string, std::string>> people = {
      {"ann", "Ann One"}, {"bob", "Bob Two"}, {"cy", "Cy Three"}};
  for (const auto& [uid, name] : people) PutOnServer(uid + ".vcf", Card(uid, name));
  ASSERT_EQ(Sync().status, 0);
  for (const auto& [uid, name] : people) PutOnServer(uid + ".vcf", Card(uid, name, "NOTE:changed\r\n"));
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("fetched 3 (added 0, updated 3"), std::string::npos) << ran.out;
  for (const char* family : {"One", "Two", "Three"})
    EXPECT_NE(Keltoadr(std::string("show ") + family).out.find("changed"), std::string::npos) << family;
}

TEST_F(SyncWithScript, CardsGoUpAsVcard4WhereTheServerTakesIt) {
  Start("--vcard4");
  Import(Card("v-1", "Vi Four"));
  ASSERT_EQ(Sync().status, 0);
  EXPECT_NE(OnServer("v-1.vcf").find("VERSION:4.0"), std::string::npos) << OnServer("v-1.vcf");
}

TEST_F(SyncWithScript, ACardChangedBeforeThePutIsAConflictNotAnOverwrite) {
  Start("--race");
  PutOnServer("r.vcf", Card("r-1", "Ray Race", "NOTE:old\r\n"));
  ASSERT_EQ(Sync().status, 0);
  EditLocally("Race", "s/^NOTE:.*/NOTE:mine/");
  const ProgramRun raced = Sync();
  EXPECT_EQ(raced.status, 1);
  EXPECT_NE(raced.err.find("changed on the server meanwhile"), std::string::npos) << raced.err;
  EXPECT_NE(OnServer("r.vcf").find("TITLE:Set by another client"), std::string::npos);
  EXPECT_EQ(OnServer("r.vcf").find("NOTE:mine"), std::string::npos);
  // The next sync merges the two: the other client's title and this note.
  const ProgramRun merged = Sync();
  ASSERT_EQ(merged.status, 0) << merged.err;
  const std::string card = OnServer("r.vcf");
  EXPECT_NE(card.find("TITLE:Set by another client"), std::string::npos) << card;
  EXPECT_NE(card.find("NOTE:mine"), std::string::npos) << card;
}

// The first sync lists a collection that keeps tokens by the changes since
// none, never by a listing of its members, and one that keeps none by that
// listing; either way it takes every card in fetches of 100, and the next
// sync takes a card changed and one deleted there.
TEST_F(SyncWithScript, TheFirstSyncListsByTheChangesWhereTheServerKeepsTokens) {
  using KindCounts = std::map<std::string, int>;
  struct Case {
    const char* modes;
    KindCounts first, next;
  };
  const Case cases[] = {
      {"",
       {{"PROPFIND depth 0", 1}, {"REPORT sync-collection from ", 1}, {"REPORT multiget", 3}, {"PUT", 1}},
       // The token of the listing: the sync's own card sent after it comes
       // back with the changes, and is known by its ETag, not fetched.
       {{"REPORT sync-collection from 250", 1}, {"REPORT multiget", 1}}},
      {"--no-token",
       {{"PROPFIND depth 0", 1}, {"PROPFIND depth 1", 1}, {"REPORT multiget", 3}, {"PUT", 1}},
       {{"PROPFIND depth 0", 1}, {"PROPFIND depth 1", 1}, {"REPORT multiget", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes);
    StopServer();
    Start(c.modes);
    for (int i = 0; i < 250; ++i)
      PutOnServer("p" + std::to_string(i) + ".vcf", Card("p" + std::to_string(i), "Pat Person" + std::to_string(i)));
    Import(Card("l1", "Lee Local"));
    fs::remove(root_ / "port.kinds");
    const ProgramRun first = Sync();
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Kinds(), c.first);
    EXPECT_EQ(CardsHere(), 251);
    EXPECT_EQ(CardsThere(), 251);
    PutOnServer("p7.vcf", Card("p7", "Pat Person7", "NOTE:changed there\r\n"));
    ASSERT_EQ(Http("DELETE", "/alice/book/p8.vcf").Status, 204);
    fs::remove(root_ / "port.kinds");
    const ProgramRun next = Sync();
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(Kinds(), c.next);
    EXPECT_NE(next.out.find("fetched 1 (added 0, updated 1, merged 0, deleted 1)"), std::string::npos) << next.out;
    EXPECT_NE(Keltoadr("show Person7").out.find("changed there"), std::string::npos);
    EXPECT_EQ(CardsHere(), 250);
    fs::remove_all(root_);
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
