// The password from ~/.netrc or a command, and the refusal of a netrc
// others may read.

#include "carddav/credentials.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kelto::carddav {
namespace {

// The process id in the file name keeps test processes running at the same time from writing to
// each other's file.
class Netrc : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the text is on file before
  // the mode is set. The mode needs the chmod because a new file's mode follows the umask and an
  // existing file keeps its own.
  std::string Write(const std::string& text, mode_t mode = 0600) {
    std::ofstream(path_) << text;
    ::chmod(path_.c_str(), mode);
    return path_;
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_ = (std::filesystem::temp_directory_path() / ("kelto-netrc-" + std::to_string(::getpid()))).string();
};

TEST_F(Netrc, FindsTheEntryOfTheHostAndUser) {
  // The table covers a port in the host asked, which the entry need not name, entries spread over
  // lines, a host present only for another user, and default as the last resort.
  struct Case {
    const char* text;
    const char* host;
    const char* user;
    std::optional<std::string> password;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"machine dav.example.org login alice password s1\n", "dav.example.org", "alice", "s1"},
           {"machine dav.example.org login alice password s1\n", "dav.example.org:8443", "alice", "s1"},
           {"machine other login alice password no\nmachine dav login alice password yes\n", "dav", "alice", "yes"},
           {"machine dav\n  login bob\n  password b\nmachine dav login alice password a\n", "dav", "alice", "a"},
           {"machine dav login bob password b\n", "dav", "alice", std::nullopt},
           {"machine other login alice password x\ndefault login alice password d\n", "dav", "alice", "d"},
           {"", "dav", "alice", std::nullopt},
       })
    EXPECT_EQ(NetrcPassword(Write(c.text), c.host, c.user), c.password) << c.text;
}

TEST_F(Netrc, AFileOthersMayReadIsRefused) {
  // Each mode lets the group or others read. A failure prints the mode in decimal, 420 for 0644.
  for (const mode_t mode : {0644, 0640, 0604, 0660})
    EXPECT_THROW(NetrcPassword(Write("machine h login a password p\n", mode), "h", "a"), CredentialError) << mode;
  // 0400 comes last because its owner could not normally open the file again for another Write.
  EXPECT_EQ(NetrcPassword(Write("machine h login a password p\n", 0400), "h", "a"), "p");
}

// A missing file is an ordinary "no password", unlike a file with the wrong mode, which throws.
TEST_F(Netrc, NoFileIsNoPassword) { EXPECT_EQ(NetrcPassword(path_ + ".none", "h", "a"), std::nullopt); }

TEST(PasswordCommand, TakesTheFirstLineAndRefusesAFailure) {
  EXPECT_EQ(CommandPassword("printf 'pw one\\nsecond line\\n'"), "pw one");
  // A failed command's output is not used, even though pw was printed before the exit; a command
  // that succeeds but prints nothing is refused as well.
  EXPECT_THROW(CommandPassword("echo pw; exit 3"), CredentialError);
  EXPECT_THROW(CommandPassword("true"), CredentialError);
}

}  // namespace
}  // namespace kelto::carddav
