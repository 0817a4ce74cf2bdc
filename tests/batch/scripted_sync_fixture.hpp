#pragma once
// keltoadr sync run against the tests' own scripted server
// (scripted_dav.py), started by the test in the modes it names, with the
// means to stop the sync or the server at a step and to count each side's
// cards.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "model/contact_store.hpp"
#include "radicale_server.hpp"
#include "sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {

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

  // How many requests of each kind (scripted_dav.py's names) the server
  // has had since its log was last removed.
  std::map<std::string, int> Kinds() const {
    std::map<std::string, int> kinds;
    std::istringstream log(Slurp(root_ / "port.kinds"));
    for (std::string line; std::getline(log, line);) ++kinds[line];
    return kinds;
  }

  std::string modes_;
  std::string scheme_ = "http";  // https for a server started with --tls
  std::string Origin() const override { return scheme_ + "://127.0.0.1:" + port_; }

  pid_t pid_ = 0;
  std::string port_;
};

}  // namespace kelto::keltoadr::batch::test
