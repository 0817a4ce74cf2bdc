// What Spawn sets up in the child before its program runs: a process group
// of its own when asked, the signals named back to their defaults, output
// to /dev/null; and a program that cannot start as an owner that has ended.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include "system/child_process.hpp"

namespace kelto::test {
namespace {

int ExitStatusOf(const sys::SpawnOptions& options) {
  sys::Spawned s = Spawn(options);
  EXPECT_EQ(s.execError, 0);
  int status = s.child.Wait();
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
  return WEXITSTATUS(status);
}

// kill -0 to the group numbered after the shell finds one only when the
// shell leads it.
TEST(Spawn, AChildLeadsAGroupOfItsOwnOnlyWhenAsked) {
  const std::vector<std::string> leadsGroup = {"sh", "-c", "kill -0 -$$ 2>/dev/null"};
  EXPECT_EQ(ExitStatusOf({.program = "/bin/sh", .args = leadsGroup, .ownGroup = true}), 0);
  EXPECT_NE(ExitStatusOf({.program = "/bin/sh", .args = leadsGroup}), 0);
}

class IgnoredInterrupt : public ::testing::Test {
 protected:
  void SetUp() override { old_ = ::signal(SIGINT, SIG_IGN); }
  void TearDown() override { ::signal(SIGINT, old_); }

 private:
  void (*old_)(int) = SIG_DFL;
};

// The child of a program that ignores the keyboard's signals (the shell of
// the menu) is interrupted as usual once they are named.
TEST_F(IgnoredInterrupt, TheSignalsNamedAreTheChildsDefaultsAgain) {
  const std::vector<std::string> interruptItself = {"sh", "-c", "kill -INT $$; exit 3"};
  sys::Spawned reset = sys::Spawn({.program = "/bin/sh", .args = interruptItself, .defaultSignals = {SIGINT}});
  int status = reset.child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(ExitStatusOf({.program = "/bin/sh", .args = interruptItself, .defaultSignals = {SIGQUIT}}), 3);
}

TEST(Spawn, AQuietChildWritesToDevNull) {
  const std::vector<std::string> outputs = {
      "sh", "-c", "test \"$(readlink /proc/$$/fd/1)\" = /dev/null && test \"$(readlink /proc/$$/fd/2)\" = /dev/null"};
  EXPECT_EQ(ExitStatusOf({.program = "/bin/sh", .args = outputs, .quiet = true}), 0);
  EXPECT_NE(ExitStatusOf({.program = "/bin/sh", .args = outputs}), 0);
}

// The printer's command is watched with TryWait: a shell that never started
// must read as ended with 127 at once, and only once.
TEST(Spawn, AProgramThatCannotStartHasEndedAt127ForTryWait) {
  sys::Spawned s = sys::Spawn({.program = "/nonexistent/sh", .args = {"sh"}, .ownGroup = true});
  EXPECT_EQ(s.execError, ENOENT);
  ASSERT_TRUE(s.child);
  std::optional<int> status = s.child.TryWait();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 127) << "status " << *status;
  EXPECT_FALSE(s.child);
}

TEST(Spawn, AnEndedChildThatIsTerminatedOrMovedIsGone) {
  sys::Spawned s = sys::Spawn({.program = "/nonexistent/program", .args = {"program"}});
  sys::ChildProcess owner = std::move(s.child);
  EXPECT_FALSE(s.child);
  EXPECT_TRUE(owner);
  owner.Terminate();
  EXPECT_FALSE(owner);
}

}  // namespace
}  // namespace kelto::test
