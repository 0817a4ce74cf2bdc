// The address files of import and labels --from that once hung keltoadr or
// took all its memory: devices, FIFOs with and without a writer, standard
// input, a file past the size limit. The built keltoadr is run, so that
// signals reach it alone; a run that does not end is killed and fails.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "batch_run.hpp"
#include "keltoadr_child.hpp"
#include "keltoadr/batch/address_input.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::test::ReadFile;
using model::test::WriteFile;

// bytes written to fd after a wait, as a FIFO's writer that comes late.
pid_t LateWriter(const std::string& fifo, std::string bytes) {
  pid_t child = fork();
  if (child == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(1);
    _exit(0);
  }
  return child;
}

class HostileInput : public InDataDir {};

// Each case for both commands that read address files: the operand, what is
// made for it, standard input, a signal, how keltoadr ends and what it says.
TEST_F(HostileInput, DevicesFifosStandardInputAndSizeEndAtOnceWithAMessage) {
  const std::string limit = std::to_string(kMaxAddressFileBytes >> 20) + " MiB";
  struct Case {
    const char* name;
    std::string operand;
    std::function<void()> make;  // in the working directory
    std::string input;           // standard input
    int sig;
    bool ignoreInt;  // started with SIGINT ignored
    std::string how;
    std::string err;  // held in what it wrote on standard error
  };
  auto sparse = [](std::uintmax_t size) {
    return [size] { fs::resize_file((WriteFile("big.csv", ""), "big.csv"), size); };
  };
  auto fifo = [] { ASSERT_EQ(mkfifo("in.csv", 0600), 0); };
  pid_t writer = -1;
  const Case cases[] = {
      // clang-format off
      {"/dev/zero", "/dev/zero", nullptr, "", 0, false, "exit 2", "/dev/zero: cannot be read: a device, not a file of addresses"},
      {"/dev/urandom", "/dev/urandom", nullptr, "", 0, false, "exit 2", "/dev/urandom: cannot be read: a device"},
      {"/dev/null", "/dev/null", nullptr, "", 0, false, "exit 2", "/dev/null: cannot be read: a device"},
      {"a FIFO whose writer comes late", "in.csv",
       [&] { fifo(); writer = LateWriter("in.csv", "First Name,Last Name\nAnn,Smith\nBo,Lee\n"); }, "", 0, false, "exit 0", ""},
      {"a FIFO without a writer, SIGTERM", "in.csv", fifo, "", SIGTERM, false, "exit 2",
       "in.csv: cannot be read: interrupted by SIGTERM"},
      {"a FIFO without a writer, SIGINT", "in.csv", fifo, "", SIGINT, false, "exit 2",
       "in.csv: cannot be read: interrupted by SIGINT"},
      {"a FIFO without a writer, SIGINT ignored at the start", "in.csv", fifo, "", SIGINT, true, "hung", ""},
      {"one byte past the limit", "big.csv", sparse(kMaxAddressFileBytes + 1), "", 0, false, "exit 2",
       "big.csv: cannot be read: larger than the " + limit},
      {"at the limit it is read", "big.csv", sparse(kMaxAddressFileBytes), "", 0, false, "exit 2",
       "big.csv:1: binary data (a NUL byte)"},
      {"- from a pipe", "-", nullptr, "First Name,Last Name\nAnn,Smith\nBo,Lee\n", 0, false, "exit 0", ""},
      {"- past the limit", "-", nullptr, std::string(kMaxAddressFileBytes + 1, 'x'), 0, false, "exit 2",
       "-: cannot be read: larger than the " + limit},
      // clang-format on
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"import"}, std::vector<std::string>{"labels", "--output", "out.prn", "--from"}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + command[0]);
      for (const char* file : {"in.csv", "big.csv", "out.prn", model::kNamesFile, model::kIndexFile}) fs::remove(file);
      if (c.make) c.make();
      std::vector<std::string> args = command;
      args.push_back(c.operand);
      Ended ended = RunKeltoadr({args, c.input, c.sig, c.ignoreInt});
      if (writer > 0) kill(writer, SIGKILL), waitpid(writer, nullptr, 0), writer = -1;
      EXPECT_EQ(ended.how, c.how) << ended.err;
      EXPECT_NE(ended.err.find(c.err), std::string::npos) << ended.err;
      if (c.sig != 0 && c.how != "hung") {
        EXPECT_LT(ended.afterSignal, std::chrono::seconds(1));
      }
      bool done = c.how == "exit 0";
      if (command[0] == "labels") {
        EXPECT_EQ(fs::exists("out.prn"), done);
        if (done) {
          EXPECT_NE(ReadFile("out.prn").find("Lee"), std::string::npos);
        }
      } else {
        EXPECT_EQ(fs::exists(model::kNamesFile), done);
        if (done) {
          EXPECT_EQ(Keltoadr({"export"}).out, "First Name,Last Name,Street,City\r\nBo,Lee,,\r\nAnn,Smith,,\r\n");
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
