// keltoadr sync against the tests' own scripted server (scripted_dav.py)
// for what the real server of the other tests does not do: Digest
// authentication, changes answered in parts (507), vCard 4.0, and a card
// changed by another client between the sync's listing and its PUT.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "model/contact_store.hpp"
#include "model/name_match.hpp"
#include "model/record_changes.hpp"
#include "radicale_server.hpp"
#include "sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

class SyncWithScript : public SyncFixture {
 protected:
  void Start(const std::string& modes) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    MakeRoot();
    modes_ = modes;
    StartServer();
  }
  void StartServer() {
    const fs::path portFile = root_ / "port";
    fs::remove(root_ / "port.paused");
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string line =
          "exec python3 " KELTO_TEST_DIR "/batch/scripted_dav.py '" + portFile.string() + "' " + modes_;
      ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 200 && !fs::exists(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(portFile)) << "the scripted server did not start";
    port_ = Slurp(portFile);
    for (int i = 0; i < 200 && !Accepts(std::stoi(port_)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  void StopServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  void TearDown() override {
    StopServer();
    SyncFixture::TearDown();
  }

  // keltoadr sync started, and left once the server holds back its answer
  // to the step-th request from now; false when the sync ended before.
  bool SyncUntilStep(int step, pid_t& child) {
    std::ofstream(root_ / "port.pause") << step;
    const std::string line = "cd '" + (root_ / "data").string() + "' && KELTO_DATA=. HOME='" +
                             (root_ / "home").string() + "' XDG_CONFIG_HOME='" + (root_ / "home").string() +
                             "' exec " KELTO_BIN_DIR "/keltoadr sync --url " + BookUrl() +
                             " --user alice >/dev/null 2>&1";
    child = ::fork();
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 400; ++i) {
      if (fs::exists(root_ / "port.paused")) return true;
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        child = 0;
        fs::remove(root_ / "port.pause");
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the sync neither paused nor ended";
    return false;
  }

  // How many cards each side holds, to find any lost or doubled.
  int CardsThere() {
    const std::string listing =
        Http("PROPFIND", "/alice/book/", R"(<d:propfind xmlns:d="DAV:"><d:prop><d:getetag/></d:prop></d:propfind>)",
             {"Depth: 1"})
            .Body;
    return Count(listing, "<d:getetag>");
  }
  int CardsHere() { return Count(Keltoadr("export --format vcard").out, "BEGIN:VCARD"); }
  static int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }

  void Seed() {
    PutOnServer("s1.vcf", Card("s1", "Sue Server"));
    PutOnServer("s2.vcf", Card("s2", "Sid Server"));
    Import(Card("l1", "Lee Local") + Card("l2", "Lou Local"));
  }

  // A record deleted as the screens delete one, in the data folder.
  void DeleteLocally(const std::string& family) {
    const fs::path back = fs::current_path();
    fs::current_path(root_ / "data");
    model::DatabaseFiles files;
    ASSERT_TRUE(model::LookAtDatabase(files));
    const model::Index found = model::MatchingEntries(files.Index, family);
    ASSERT_EQ(found.size(), 1u);
    const model::AddressRecord seen = files.Names.Read(found.front().RecordNo);
    EXPECT_EQ(model::DeleteShared(files, seen), model::ChangeResult::Done);
    fs::current_path(back);
  }

  std::string modes_;
  std::string Origin() const override { return "http://127.0.0.1:" + port_; }

  pid_t pid_ = 0;
  std::string port_;
};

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

}  // namespace
}  // namespace kelto::keltoadr::batch::test
