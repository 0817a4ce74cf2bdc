// Spawn and the owned child: an exec failure comes back as its errno, the
// child's input is the descriptor given, and a child left running is ended.

#include "system/child_process.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "system/unique_descriptor.hpp"

namespace kelto::test {
namespace {

TEST(Spawn, AProgramThatCannotStartGivesItsErrnoAndEndsWith127) {
  sys::Spawned s = sys::Spawn({.program = "/nonexistent/program", .args = {"program"}});
  EXPECT_EQ(s.execError, ENOENT);
  int status = s.child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
}

TEST(Spawn, TheChildReadsTheGivenInputAndItsStatusComesBack) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  sys::UniqueDescriptor reading(fds[0]), writing(fds[1]);
  sys::Spawned s =
      sys::Spawn({.program = "/bin/sh", .args = {"sh", "-c", "read x; test \"$x\" = yes"}, .input = reading.Get()});
  EXPECT_EQ(s.execError, 0);
  ASSERT_EQ(::write(writing.Get(), "yes\n", 4), 4);
  writing.Close();
  int status = s.child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ChildProcess, OneStillRunningIsEndedWhenItsOwnerGoes) {
  {
    sys::Spawned s = sys::Spawn({.program = "/bin/sleep", .args = {"sleep", "30"}});
    ASSERT_EQ(s.execError, 0);
    EXPECT_FALSE(s.child.TryWait().has_value());
    // Another owner of the same child, then the first gives it up.
    sys::ChildProcess owner = std::move(s.child);
    EXPECT_FALSE(s.child);
    EXPECT_TRUE(owner);
  }
  // Reaped by the owner: no child of this process is left.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace kelto::test
