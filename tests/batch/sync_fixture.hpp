#pragma once
// The built keltoadr run against an address-book server as a user runs
// it, in a folder of the test's own with a HOME of its own for the
// password, and the server's side read and changed over HTTP as another
// client would. A test names the server by its origin.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "carddav/curl_client.hpp"
#include "model/name_match.hpp"
#include "model/record_changes.hpp"

namespace kelto::keltoadr::batch::test {

namespace fs = std::filesystem;

// Named apart from the labels tests' result of another shape: one name for
// two structs in one program would be an ODR violation.
struct ProgramRun {
  int status;
  std::string out, err;
};

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// name: "Given Family", found by keltoadr show and edit under Family.
inline std::string Card(const std::string& uid, const std::string& name, const std::string& more = "") {
  const std::size_t blank = name.find(' ');
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nN:" + name.substr(blank + 1) + ";" + name.substr(0, blank) +
         ";;;\r\nFN:" + name + "\r\n" + more + "END:VCARD\r\n";
}

class SyncFixture : public ::testing::Test {
 protected:
  virtual std::string Origin() const = 0;
  std::string BookUrl() const { return Origin() + "/alice/book/"; }

  // A fresh folder for the data, the home and the server's files.
  void MakeRoot() {
    // A parameterised test's name holds a '/', which would make two folders.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    root_ = fs::temp_directory_path() / ("kelto-sync-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "home");
    Netrc("secret", 0600);
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  void Netrc(const std::string& password, mode_t mode) {
    const fs::path netrc = root_ / "home/.netrc";
    std::ofstream(netrc) << "machine 127.0.0.1 login alice password " << password << "\n";
    ::chmod(netrc.c_str(), mode);
  }

  ProgramRun Keltoadr(const std::string& args, const std::string& env = "") {
    const std::string line = "cd '" + (root_ / "data").string() + "' && KELTO_DATA=. HOME='" +
                             (root_ / "home").string() + "' XDG_CONFIG_HOME='" + (root_ / "home").string() + "' " +
                             env + " " KELTO_BIN_DIR "/keltoadr " + args + " >../out 2>../err </dev/null";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(root_ / "out"), Slurp(root_ / "err")};
  }
  ProgramRun Sync(const std::string& more = "") {
    return Keltoadr("sync --url " + BookUrl() + " --user alice " + more);
  }
  void Import(const std::string& vcards) {
    std::ofstream(root_ / "in.vcf") << vcards;
    ASSERT_EQ(Keltoadr("import ../in.vcf").status, 0);
  }
  // A local edit as a user makes one: keltoadr edit with sed as the editor.
  void EditLocally(const std::string& name, const std::string& sedScript) {
    const ProgramRun ran = Keltoadr("edit " + name, "EDITOR=\"sed -i '" + sedScript + "'\"");
    ASSERT_EQ(ran.status, 0) << ran.err;
  }

  carddav::HttpResponse Http(const std::string& method, const std::string& path, const std::string& body = "",
                             std::vector<std::string> headers = {}) {
    return carddav::CurlExchange({method, Origin() + path, std::move(headers), body, "alice", "secret", caFile_});
  }
  void PutOnServer(const std::string& name, const std::string& card) {
    ASSERT_LT(Http("PUT", "/alice/book/" + name, card, {"Content-Type: text/vcard"}).Status, 300);
  }
  std::string OnServer(const std::string& name) { return Http("GET", "/alice/book/" + name).Body; }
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

  fs::path root_;
  std::string caFile_;  // the authority the test's own requests trust, "" for the system's
};

}  // namespace kelto::keltoadr::batch::test
