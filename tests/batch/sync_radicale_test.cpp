// keltoadr sync against a real Radicale (radicale_server.hpp): the built
// program run as a user runs it, with a HOME of the test's own for the
// password, and the server's side read and changed over HTTP as another
// client would.

#include <gtest/gtest.h>

#include "radicale_server.hpp"
#include "sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// Runs the built program against a live Radicale whose storage lies in the test's own folder.
// SetUp makes that folder and then starts the server; each test puts cards on one or both sides,
// runs Sync, and judges by exit status, printed text and what each side then holds. The tests read
// the server's cards over HTTP or as files in BookDir(), so they can also check what keltoadr did
// not report.
class SyncWithRadicale : public SyncFixture {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before the folder or the server exists. TearDown still runs
    // after it, with server_ null and root_ empty.
    if (!HaveRadicale()) GTEST_SKIP() << "radicale is not installed (tools/setup --packages --tests)";
    // MakeRoot must come before the server: it wipes root_, and the server's own folder lies
    // inside it.
    MakeRoot();
    server_ = std::make_unique<RadicaleServer>(root_ / "server");
  }
  void TearDown() override {
    // The server goes first, while its folder still exists; the base then removes root_ with the
    // storage in it. After a skip the reset of a null pointer does nothing.
    server_.reset();
    SyncFixture::TearDown();
  }
  // Valid only once SetUp has started the server, since server_ is dereferenced unchecked.
  // BookUrl, Sync and Http in the base all build on it.
  std::string Origin() const override { return server_->Origin(); }

  // Counts files in the storage instead of asking the server. Only the extension .vcf counts, so
  // Radicale's cache folder beside the cards adds nothing: two cards and the cache give 2.
  int CardsOnServer() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(server_->BookDir()))
      count += entry.path().extension() == ".vcf" ? 1 : 0;
    return count;
  }

  std::unique_ptr<RadicaleServer> server_;
};

TEST_F(SyncWithRadicale, FirstSyncTakesTheServersCardsAndSendsTheLocalOnes) {
  // The X- line stands for data of another client; it has to survive the way into the address file
  // and be shown again below.
  PutOnServer("sam.vcf", Card("sam-1", "Sam Server", "TEL;TYPE=cell:555\r\nX-OTHER-CLIENT:keep me\r\n"));
  Import(Card("lou-1", "Lou Local", "ADR:;;1 Main St;Springfield;IL;62701;\r\n"));
  const ProgramRun first = Sync();
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("fetched 1 (added 1"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("sent 1"), std::string::npos) << first.out;
  const ProgramRun shown = Keltoadr("show Server");
  EXPECT_NE(shown.out.find("555"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("X-OTHER-CLIENT:keep me"), std::string::npos) << shown.out;
  // The sync names a new card's file after its UID, so lou-1 is looked for at lou-1.vcf.
  const std::string sent = OnServer("lou-1.vcf");
  EXPECT_NE(sent.find("UID:lou-1"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Springfield"), std::string::npos) << sent;
  EXPECT_EQ(CardsOnServer(), 2);

  // Nothing changed on either side: nothing fetched or sent, nothing doubled.
  const ProgramRun again = Sync();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("fetched 0 (added 0, updated 0, merged 0, deleted 0), sent 0"), std::string::npos)
      << again.out;
  EXPECT_EQ(CardsOnServer(), 2);
}

// A record never synced that is what a server's card projects to (the same
// name at the same address, as an import finds a duplicate; also what a
// sync cut off between a new record and its contact leaves) becomes that
// card's contact, not a second person on either side.
TEST_F(SyncWithRadicale, ARecordLikeAServerCardIsThatCardsContact) {
  PutOnServer("john.vcf",
              Card("john-1", "John Smith", "ADR:;;1 Main St;Springfield;IL;62701;\r\nTEL;TYPE=cell:555 0101\r\n"));
  // The CSV carries no UID, so only name and address can tie the record to the card. Its City is
  // one text, "Springfield IL 62701", where the card's ADR has three parts, and the match must
  // hold across the two forms.
  std::ofstream(root_ / "in.csv") << "First Name,Last Name,Street,City\nJohn,Smith,1 Main St,Springfield IL 62701\n";
  ASSERT_EQ(Keltoadr("import ../in.csv").status, 0);
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(CardsOnServer(), 1);
  const ProgramRun shown = Keltoadr("show Smith");
  EXPECT_EQ(shown.out.find("-- 1 of 2 --"), std::string::npos) << shown.out;
  // The phone number and the UID were only on the server's card, so seeing both here shows that
  // the card was joined to the imported record.
  EXPECT_NE(shown.out.find("555 0101"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("john-1"), std::string::npos) << shown.out;
  EXPECT_EQ(Sync().status, 0);
  EXPECT_EQ(CardsOnServer(), 1);
}

TEST_F(SyncWithRadicale, ALocalContactWithoutUidGoesUpOnceEvenWhenSyncedTwice) {
  std::ofstream(root_ / "in.csv") << "First Name,Last Name,Street,City\nJohn,Smith,1 Main St,Springfield IL 62701\n";
  ASSERT_EQ(Keltoadr("import ../in.csv").status, 0);
  ASSERT_EQ(Sync().status, 0);
  // The second run is the point: a record that did not keep the identity it was sent under would
  // go up again and make the count 2.
  ASSERT_EQ(Sync().status, 0);
  EXPECT_EQ(CardsOnServer(), 1);
}

// The cases of a card changed since the last sync: on which side(s) NOTE
// changed, who is preferred, what each side ends with.
struct ChangeCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold no
  // blanks or punctuation.
  const char* name;
  const char* localNote;   // nullptr: unchanged here
  const char* remoteNote;  // nullptr: unchanged on the server
  // Handed to --prefer as it stands; it decides the outcome only where both sides changed the note
  // to different values.
  const char* prefer;
  const char* noteHere;
  const char* noteThere;
  // The exit status of the sync that meets the change: 0 when it merges without conflict, 1 when a
  // conflict had to be told.
  int status;
  // Whether the contact here shows an X-KELTO-LOST line afterwards. The server's card must not
  // have one in any case.
  bool lostKeptHere;
};

class SyncChanges : public SyncWithRadicale, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SyncChanges, MergeEachSidesChangeAndTellConflicts) {
  const ChangeCase& c = GetParam();
  PutOnServer("pat.vcf", Card("pat-1", "Pat Person", "NOTE:base\r\nX-PHONE-APP:theirs\r\n"));
  // This sync gives both sides NOTE:base as common ground; without it the next one could not tell
  // which side had changed.
  ASSERT_EQ(Sync().status, 0);
  if (c.localNote) EditLocally("Person", std::string("s/^NOTE:.*/NOTE:") + c.localNote + "/");
  // A PUT replaces the whole card, so X-PHONE-APP is sent again; left out, it would be a second
  // change, a property removed.
  if (c.remoteNote)
    PutOnServer("pat.vcf",
                Card("pat-1", "Pat Person", std::string("NOTE:") + c.remoteNote + "\r\nX-PHONE-APP:theirs\r\n"));
  const ProgramRun ran = Sync(std::string("--prefer ") + c.prefer);
  EXPECT_EQ(ran.status, c.status) << ran.err;
  const std::string there = OnServer("pat.vcf");
  EXPECT_NE(there.find(std::string("NOTE:") + c.noteThere), std::string::npos) << there;
  EXPECT_NE(there.find("X-PHONE-APP:theirs"), std::string::npos) << there;
  EXPECT_EQ(there.find("X-KELTO-LOST"), std::string::npos) << there;
  const ProgramRun shown = Keltoadr("show Person");
  EXPECT_NE(shown.out.find(c.noteHere), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("X-KELTO-LOST") != std::string::npos, c.lostKeptHere) << shown.out;
  // A second sync finds both sides agreeing.
  const ProgramRun settled = Sync(std::string("--prefer ") + c.prefer);
  EXPECT_EQ(settled.status, 0) << settled.err;
  EXPECT_NE(settled.out.find("sent 0"), std::string::npos) << settled.out;
}

// In BothServerWins the note is "mine" here and "theirs" there: both sides end with "theirs", the
// status is 1 and X-KELTO-LOST appears here. BothSameValue also changes both sides, but to one
// value, so it is no conflict and ends with 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncChanges,
    ::testing::Values(ChangeCase{"HereOnly", "mine", nullptr, "server", "mine", "mine", 0, false},
                      ChangeCase{"ThereOnly", nullptr, "theirs", "server", "theirs", "theirs", 0, false},
                      ChangeCase{"BothSameValue", "same", "same", "server", "same", "same", 0, false},
                      ChangeCase{"BothServerWins", "mine", "theirs", "server", "theirs", "theirs", 1, true},
                      ChangeCase{"BothLocalPreferred", "mine", "theirs", "local", "mine", "mine", 1, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& each) { return std::string(each.param.name); });

TEST_F(SyncWithRadicale, ACardDeletedOnOneSideIsDeletedOnTheOther) {
  PutOnServer("a.vcf", Card("a-1", "Ann Gone"));
  PutOnServer("b.vcf", Card("b-1", "Bob Stays"));
  // Both cards must be known to both sides first, so that the missing one is then read as deleted.
  ASSERT_EQ(Sync().status, 0);
  // Radicale answers a successful DELETE with 200, where the scripted server of the other tests
  // gives 204.
  ASSERT_EQ(Http("DELETE", "/alice/book/a.vcf").Status, 200);
  ASSERT_EQ(Sync().status, 0);
  EXPECT_NE(Keltoadr("show Gone").status, 0);
  ASSERT_EQ(Keltoadr("show Stays").status, 0);
}

TEST_F(SyncWithRadicale, ChangedHereAndDeletedThereIsKeptAndSentAgain) {
  PutOnServer("k.vcf", Card("k-1", "Kim Kept", "NOTE:old\r\n"));
  ASSERT_EQ(Sync().status, 0);
  EditLocally("Kept", "s/^NOTE:.*/NOTE:new/");
  ASSERT_EQ(Http("DELETE", "/alice/book/k.vcf").Status, 200);
  const ProgramRun ran = Sync();
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("deleted on the server and changed here: kept"), std::string::npos) << ran.err;
  ASSERT_EQ(Keltoadr("show Kept").status, 0);
  ASSERT_EQ(Sync().status, 0);
  // The card was k.vcf before it was deleted; sent again as a new card it takes its name from the
  // UID, hence k-1.vcf.
  EXPECT_NE(OnServer("k-1.vcf").find("NOTE:new"), std::string::npos);
}

// Two cards of one UID planted in the server's storage (Radicale refuses
// them over HTTP): the second is told and skipped, the rest synced.
TEST_F(SyncWithRadicale, DuplicateUidsAreSkippedTheRestSynced) {
  // The files are written behind the server's back, so it is stopped until all three are in place.
  server_->Stop();
  std::ofstream(server_->BookDir() / "twin-a.vcf") << Card("twin", "Tia Twin");
  std::ofstream(server_->BookDir() / "twin-b.vcf") << Card("twin", "Tod Twin");
  std::ofstream(server_->BookDir() / "fine.vcf") << Card("fine-1", "Fay Fine");
  server_->Start();
  for (int run = 0; run < 2; ++run) {  // told again, not passed over
    const ProgramRun ran = Sync();
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("the same UID as"), std::string::npos) << ran.err;
  }
  EXPECT_EQ(Keltoadr("show Fine").status, 0);
  EXPECT_EQ(Keltoadr("show Twin").out.find("-- 1 of 2 --"), std::string::npos) << "one twin only";
}

// An independent client's view: vdirsyncer syncs the same collection to a
// folder of cards and khard reads it; a change made with khard and pushed
// by vdirsyncer comes back through keltoadr sync.
TEST_F(SyncWithRadicale, OtherClientsSeeWhatWasSentAndTheirChangeComesBack) {
  if (std::system("command -v vdirsyncer >/dev/null 2>&1 && command -v khard >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "vdirsyncer or khard is not installed (tools/setup --packages --tests)";
  Import(Card("k-1", "Kai Kelto",
              "ORG:Acme Ltd\r\nTEL;TYPE=work:+1 555 0100\r\nEMAIL;TYPE=home:kai@example.org\r\n"
              "ADR;TYPE=home:;;12 High St;Leeds;;LS1 4AB;United Kingdom\r\nNOTE:met at the fair\r\n"));
  ASSERT_EQ(Sync().status, 0);
  const fs::path v = root_ / "vds";
  fs::create_directories(v / "vdir");
  // With collections = null vdirsyncer pairs the two storages directly, which fits a URL that
  // already names the book itself.
  std::ofstream(v / "config") << "[general]\nstatus_path = \"" << (v / "status").string()
                              << "/\"\n[pair book]\na = \"server\"\nb = \"local\"\ncollections = null\n"
                              << "[storage server]\ntype = \"carddav\"\nurl = \"" << BookUrl()
                              << "\"\nusername = \"alice\"\npassword = \"secret\"\n"
                              << "[storage local]\ntype = \"filesystem\"\npath = \"" << (v / "vdir").string()
                              << "/\"\nfileext = \".vcf\"\n";
  // khard is given /bin/true for its editors so that nothing interactive can open; the edit below
  // comes from a file.
  std::ofstream(v / "khard.conf") << "[addressbooks]\n[[book]]\npath = " << (v / "vdir").string()
                                  << "/\n[general]\neditor = /bin/true\nmerge_editor = /bin/true\n";
  const std::string vds = "cd '" + v.string() + "' && vdirsyncer -c config ";
  const std::string khard = "khard -c '" + (v / "khard.conf").string() + "' ";
  // vdirsyncer wants a discover before the first sync of a pair. Its input is /dev/null, so a
  // question cannot hang the test.
  ASSERT_EQ(std::system((vds + "discover book >/dev/null 2>&1 </dev/null && " + vds + "sync >/dev/null 2>&1").c_str()),
            0);
  ASSERT_EQ(std::system((khard + "show --format yaml Kai >'" + (v / "kai.yaml").string() + "' 2>&1").c_str()), 0);
  const std::string seen = Slurp(v / "kai.yaml");
  for (const char* part : {"First name: Kai", "Last name: Kelto", "Acme Ltd", "+1 555 0100", "kai@example.org",
                           "12 High St", "Leeds", "LS1 4AB", "United Kingdom", "met at the fair"})
    EXPECT_NE(seen.find(part), std::string::npos) << part << " in\n" << seen;

  // khard changes the note; vdirsyncer sends it; keltoadr takes it.
  std::string edited = seen;
  const std::size_t note = edited.find("met at the fair");
  ASSERT_NE(note, std::string::npos);
  // 15 is the length of "met at the fair"; the new text may be of another length.
  edited.replace(note, 15, "moved to York");
  std::ofstream(v / "kai.yaml") << edited;
  // The echoed y answers khard's question whether to save. The status of the pipe is khard's, its
  // last command.
  ASSERT_EQ(
      std::system(("echo y | " + khard + "edit -i '" + (v / "kai.yaml").string() + "' Kai >/dev/null 2>&1").c_str()),
      0);
  ASSERT_EQ(std::system((vds + "sync >/dev/null 2>&1").c_str()), 0);
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  const ProgramRun shown = Keltoadr("show Kelto");
  EXPECT_NE(shown.out.find("moved to York"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("Acme Ltd"), std::string::npos) << shown.out;
}

// One card waits in each direction, so the run has something to announce both ways. Afterwards the
// server still holds only its own card, and that card is not found here.
TEST_F(SyncWithRadicale, DryRunChangesNeitherSide) {
  PutOnServer("d.vcf", Card("d-1", "Dee Dry"));
  Import(Card("e-1", "Eve Local"));
  const ProgramRun ran = Sync("--dry-run");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("would take from the server"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("would add on the server: Eve Local"), std::string::npos) << ran.out;
  EXPECT_EQ(CardsOnServer(), 1);
  EXPECT_NE(Keltoadr("show Dry").status, 0);
}

TEST_F(SyncWithRadicale, StaleTokenFallsBackToTheEtags) {
  PutOnServer("t.vcf", Card("t-1", "Tom Token", "NOTE:one\r\n"));
  ASSERT_EQ(Sync().status, 0);
  // Changed before the tokens are lost, so the sync cannot learn of it from the changes since its
  // token and has to compare ETags.
  PutOnServer("t.vcf", Card("t-1", "Tom Token", "NOTE:two\r\n"));
  // Radicale forgets the tokens it gave when its cache of them is gone.
  server_->Stop();
  // Only the cache goes; the cards beside it stay as they are.
  fs::remove_all(server_->BookDir() / ".Radicale.cache");
  server_->Start();
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(Keltoadr("show Token").out.find("two"), std::string::npos);
}

// What stops a sync, and the cause it names.
struct Failing {
  const char* name;
  const char* password;
  mode_t netrcMode;
  const char* path;  // "" for the address book
  bool serverDown;
  // HOST in it stands for the server's address and port, which are known only once the server
  // runs.
  const char* cause;
};

class SyncFailures : public SyncWithRadicale, public ::testing::WithParamInterface<Failing> {};

TEST_P(SyncFailures, StopWithStatusTwoAndTheCause) {
  const Failing& f = GetParam();
  Netrc(f.password, f.netrcMode);
  const std::string url = std::string(f.path).empty() ? server_->BookUrl() : server_->Origin() + f.path;
  if (f.serverDown) server_->Stop();
  const ProgramRun ran = Keltoadr("sync --url " + url + " --user alice");
  // Status 2 means the sync could not be done at all, unlike 1, where it ran to its end with
  // something to tell.
  EXPECT_EQ(ran.status, 2);
  std::string cause = f.cause;
  if (const std::size_t at = cause.find("HOST"); at != std::string::npos)
    cause.replace(at, 4, "127.0.0.1:" + std::to_string(server_->Port()));
  EXPECT_NE(ran.err.find(cause), std::string::npos) << ran.err;
}

// Each case has one thing wrong and the rest in order: the file readable by others holds the right
// password, so its mode alone must stop the sync.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncFailures,
    ::testing::Values(Failing{"WrongPassword", "wrong", 0600, "", false, "authentication failed for alice at HOST"},
                      Failing{"NetrcReadableByOthers", "secret", 0644, "", false, "may be read by others"},
                      Failing{"NotAnAddressBook", "secret", 0600, "/alice/notes/", false, "is not an address book"},
                      Failing{"ServerDown", "secret", 0600, "", true, "HOST: connection refused"}),
    [](const ::testing::TestParamInfo<Failing>& each) { return std::string(each.param.name); });

TEST_F(SyncWithRadicale, PasswordCommandOfTheConfigurationAndListOfBooks) {
  // With a wrong password in .netrc, the sync can succeed only through password_command.
  Netrc("wrong", 0600);
  fs::create_directories(root_ / "home/kelto");
  // Keltoadr() points XDG_CONFIG_HOME at the test's home, so the configuration is read from
  // kelto/config below it.
  std::ofstream(root_ / "home/kelto/config")
      << "[sync]\nurl = " << server_->BookUrl() << "\nuser = alice\npassword_command = echo secret\n";
  PutOnServer("c.vcf", Card("c-1", "Cy Config"));
  const ProgramRun ran = Keltoadr("sync");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Keltoadr("show Config").status, 0);
  // Only the server's origin is given, so the books have to be found from there. The address book
  // must be listed, the notes collection must not.
  const ProgramRun listed = Keltoadr("sync --list " + server_->Origin() + "/");
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find(server_->BookUrl()), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("/alice/notes/"), std::string::npos) << listed.out;
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
