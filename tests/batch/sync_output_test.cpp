// What keltoadr sync shows while it runs: on a terminal, a line of the
// cards fetched, sent and merged and their rate, written over in place and
// ended before the summary; into a file or a pipe, nothing of it.

// clang-format off
#include "support/quiet_regex.hpp"  // before anything that may bring <regex> in unquieted
#include "scripted_sync_fixture.hpp"
// clang-format on

namespace kelto::keltoadr::batch::test {
namespace {

class SyncOutput : public SyncWithScript {
 protected:
  // 250 cards on the server, three fetches of them, and one card here to
  // send.
  void SetUp() override {
    Start("");
    for (int i = 0; i < 250; ++i) {
      const std::string uid = "p" + std::to_string(i);
      PutOnServer(uid + ".vcf", Card(uid, "Pat Person" + std::to_string(i)));
    }
    Import(Card("l1", "Lee Local"));
  }

  // keltoadr sync with its output and errors on a terminal of its own:
  // what the terminal showed, in order.
  std::string SyncOnTerminal() {
    const ProgramRun ran =
        Keltoadr("sync --url " + BookUrl() + " --user alice", "python3 " KELTO_TEST_DIR "/batch/on_terminal.py ../tty");
    EXPECT_EQ(ran.status, 0) << ran.err;
    return Slurp(root_ / "tty");
  }
};

TEST_F(SyncOutput, OnATerminalTheProgressLineIsRewrittenThenEndedBeforeTheSummary) {
  const std::string shown = SyncOnTerminal();
  // Each line returns to the start of the one before: one a fetch of 100
  // cards applied, one a card sent.
  const std::regex line("\rfetched (\\d+), sent (\\d+), merged 0: \\d+ cards a second *");
  std::vector<std::string> counts;
  for (auto it = std::sregex_iterator(shown.begin(), shown.end(), line); it != std::sregex_iterator(); ++it)
    counts.push_back((*it)[1].str() + "/" + (*it)[2].str());
  EXPECT_EQ(counts, (std::vector<std::string>{"100/0", "200/0", "250/0", "250/1"})) << shown;
  // The last is ended (the terminal shows a newline as CR LF), and the
  // summary starts on a line of its own.
  const std::string summary = "fetched 250 (added 250, updated 0, merged 0, deleted 0), sent 1";
  const std::size_t at = shown.find(summary);
  ASSERT_NE(at, std::string::npos) << shown;
  EXPECT_TRUE(
      std::regex_search(shown.substr(0, at), std::regex("\rfetched 250, sent 1, merged 0: \\d+ cards a second *\r\n$")))
      << shown;
  EXPECT_EQ(shown.rfind(summary), at);
}

TEST_F(SyncOutput, IntoAFileOnlyTheSummaryIsWritten) {
  const ProgramRun ran = Sync();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out,
            "fetched 250 (added 250, updated 0, merged 0, deleted 0), sent 1, deleted on the server 0, 0 to look at\n");
}

// With nothing to fetch or send, the terminal shows the summary alone: no
// line of progress, and no empty line where one would have been ended.
TEST_F(SyncOutput, NothingToDoShowsNoProgressLine) {
  ASSERT_EQ(Sync().status, 0);
  EXPECT_EQ(SyncOnTerminal(),
            "fetched 0 (added 0, updated 0, merged 0, deleted 0), sent 0, deleted on the server 0, 0 to look at\r\n");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
