// The real printer destinations behind "LPT1:": files, devices and piped
// commands, and the messages their failures give.

#include "printer/printer_port.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "printer/printer_failure.hpp"
#include "system/failure.hpp"

namespace kelto::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs real printouts through a PrinterPort and checks what arrives and which message a failure
// gives. Most of the tests open a target, write bytes and close, many through the Printout helper,
// which turns a thrown failure into its message. Files and command output go to a scratch
// directory that SetUp makes anew and TearDown removes. Later tests use short time limits and look
// at processes to see that a stuck command is ended. The last two call ChoosePrinter and
// PrinterMessage directly and need no fixture.
class PrinterPortTest : public ::testing::Test {
 protected:
  // The programs ignore SIGPIPE (the terminal backend does so at start), so
  // that a write to a command that has gone comes back as an error.
  void SetUp() override {
    // The signal setting belongs to the whole process, so the former handler is kept for TearDown
    // to put back.
    oldPipe_ = std::signal(SIGPIPE, SIG_IGN);
    std::string pattern = (fs::temp_directory_path() / "kelto-printer-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and pattern holds the real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code these calls report trouble without throwing, so a failed cleanup does not
    // hide the result of the test.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
    std::signal(SIGPIPE, oldPipe_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) {
    // Binary mode keeps every byte as written; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static printer::PrinterTarget File(std::string path) { return {printer::PrinterTarget::Kind::Path, std::move(path)}; }
  static printer::PrinterTarget Command(std::string command) {
    return {printer::PrinterTarget::Kind::Command, std::move(command)};
  }

  fs::path dir_;
  void (*oldPipe_)(int) = SIG_DFL;
};

// Runs one printout and gives the message it failed with ("" when none).
std::string Printout(printer::PrinterPort& port, const std::optional<printer::PrinterTarget>& target,
                     std::string_view bytes, std::string_view operation = "printer output") {
  // The first call that throws skips the rest, so after a failed Open or Write no Close is made
  // here and the port must end the printout itself.
  try {
    port.Open(target);
    port.Write(bytes);
    port.Close();
  } catch (const sys::Failure& f) {
    // Checked only when something failed; a printout that succeeds returns "" without looking at
    // the operation.
    EXPECT_EQ(f.Operation(), operation);
    return f.Message();
  }
  return "";
}

TEST_F(PrinterPortTest, AFileIsCreatedAndThenAppendedTo) {
  printer::PrinterPort port;
  std::string file = Path("labels.prn");
  EXPECT_EQ(Printout(port, File(file), "one\r\n"), "");
  // The length is needed because of the NUL inside. It counts the ten bytes spelled out and the
  // literal's own closing NUL, so eleven bytes are written.
  EXPECT_EQ(Printout(port, File(file), std::string("\x1bW\x01two\r\n\0\xff", 11)), "");
  // Five bytes from the first printout and eleven from the second make the 16 compared here.
  EXPECT_EQ(Contents(file), std::string("one\r\n\x1bW\x01two\r\n\0\xff", 16));
}

TEST_F(PrinterPortTest, EachFailureGivesItsMessage) {
  struct Case {
    const char* name;
    std::optional<printer::PrinterTarget> target;
    const char* message;
    // The row for "false" sets this to "", so nothing is written and the failure can only come
    // from how the command ended. The last row sends 1 << 20 bytes, 1048576, so that the command
    // is gone before all are taken; the message must still be that of a missing command, not of a
    // broken pipe.
    std::string bytes = "label\r\n";
    const char* operation = "printer output";
  };
  const Case cases[] = {
      // Where it happened tells how to name a printer.
      {"no printer found", std::nullopt, "Device unavailable", "label\r\n",
       "printer output: none found; set KELTO_PRINTER"},
      {"a path in a missing directory", File(Path("missing/lpt1")), "Device unavailable"},
      {"a missing device", File("/dev/kelto-no-such-lp"), "Device unavailable"},
      {"a device out of space", File("/dev/full"), "Out of paper"},
      {"a directory", File(dir_.string()), "Device I/O error"},
      {"a command that fails", Command("cat >/dev/null; exit 3"), "Device I/O error"},
      {"a command that fails without output, at its close", Command("false"), "Device I/O error", ""},
      {"a command that is not found", Command("kelto-no-such-command"), "Device unavailable"},
      {"a command that is not found, more than its pipe holds", Command("kelto-no-such-command"), "Device unavailable",
       std::string(1 << 20, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer::PrinterPort port;
    EXPECT_EQ(Printout(port, c.target, c.bytes, c.operation), c.message);
  }
}

// The notice of row 25 and of the batch commands: the message, then what
// went wrong and how to mend it, within the 80 columns.
TEST_F(PrinterPortTest, EachFailureNamesItsCauseInTheNotice) {
  // A directory name of 90 letters is longer than the notice by itself, yet still a valid name on
  // common file systems, so the failure stays that of a missing path.
  const std::string deep = Path(std::string(90, 'd') + "/lpt1");
  struct Case {
    const char* name;
    std::optional<printer::PrinterTarget> target;
    std::string notice;
  };
  // The uncut rows need a short scratch path. Under /tmp it has 25 characters, so the
  // missing-directory notice takes 20 + 25 + 13 + 10 = 68 of the 80.
  const Case cases[] = {
      {"no printer found", std::nullopt, "Device unavailable: no printer set (KELTO_PRINTER)"},
      {"a directory", File(dir_.string()), "Device I/O error: " + dir_.string() + " is a directory"},
      {"a path in a missing directory", File(Path("missing/lpt1")),
       "Device unavailable: " + Path("missing/lpt1") + " not found"},
      {"a missing device", File("/dev/kelto-no-such-lp"), "Device unavailable: /dev/kelto-no-such-lp not found"},
      {"a command that is not found", Command("kelto-no-such-command"),
       "Device unavailable: command not found in 'kelto-no-such-command'"},
      // Nothing more is known of a device that is full than its message.
      {"a device out of space", File("/dev/full"), "Out of paper"},
      {"a cause too long for the row", File(deep), ("Device unavailable: " + deep).substr(0, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer::PrinterPort port;
    try {
      port.Open(c.target);
      port.Write("label\r\n");
      port.Close();
      // Reached only when nothing was thrown. An exception of a type not caught below leaves the
      // loop and fails the test as well.
      ADD_FAILURE() << "printed";
    } catch (const printer::PrinterFailure& f) {
      EXPECT_EQ(f.Notice(80), c.notice);
      EXPECT_LE(f.Notice(80).size(), 80u);
    }
  }
}

TEST_F(PrinterPortTest, AReadOnlyFileIsADeviceIoError) {
  std::string readOnly = Path("readonly.prn");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the write permission goes.
  std::ofstream(readOnly) << "kept";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Permission bits do not stop root, so that case needs a child under another user. mkdtemp lets
  // only the owner into the directory, hence the search right given to others first.
  if (::geteuid() != 0) {
    printer::PrinterPort port;
    EXPECT_EQ(Printout(port, File(readOnly), "x"), "Device I/O error");
  } else {
    // root may write any file: try as an unprivileged user in a child.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    // A check that fails in the child would not reach this process, so the child sends its message
    // back through a pipe.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves by _exit, so it never returns into the test runner and never runs TearDown
    // on the directory the parent still uses.
    if (pid == 0) {
      ::close(pipefd[0]);
      // Sent back if the user could not be changed, so the test then fails with a telling text
      // instead of passing.
      std::string message = "setuid failed";
      // The group goes first: once the user is changed, the process no longer has the right to
      // change its group.
      if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
        try {
          printer::PrinterPort port;
          port.Open(File(readOnly));
          port.Write("x");
          port.Close();
          message = "";
        } catch (const sys::Failure& f) {
          message = f.Message();
        }
      }
      (void)!::write(pipefd[1], message.data(), message.size());
      ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string message;
    char buf[128];
    // Reading ends when no write end is left open, which is why the parent closes its own before
    // this loop; otherwise it would wait forever.
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
    ::close(pipefd[0]);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(message, "Device I/O error");
  }
  EXPECT_EQ(Contents(readOnly), "kept");
}

TEST_F(PrinterPortTest, ACommandReceivesThePrintoutOnItsInput) {
  std::string out = Path("piped.prn");
  printer::PrinterPort port;
  // The literal is split after \x01 because A, B and C are hex digits and would be read as part of
  // the escape. The 100000 z's are more than a Linux pipe holds by default, so the write must go
  // on while cat reads.
  std::string bytes =
      "\x1bW\x01"
      "ABC\r\n" +
      std::string(100000, 'z') + std::string("\0\r\n", 3);
  EXPECT_EQ(Printout(port, Command("cat > '" + out + "'"), bytes), "");
  // The file is read straight after the printout, so Close has to wait until the command has
  // ended.
  EXPECT_EQ(Contents(out), bytes);
  // The next printout is a job of its own.
  EXPECT_EQ(Printout(port, Command("cat >> '" + out + "'"), "second"), "");
  EXPECT_EQ(Contents(out), bytes + "second");
}

TEST_F(PrinterPortTest, ACommandThatStopsReadingIsADeviceIoError) {
  printer::PrinterPort port;
  // Opened outside the try block: starting the command must succeed, and only Write or Close may
  // fail. The command exits with 0, so its status cannot be the cause.
  port.Open(Command("exit 0"));
  ::usleep(100000);  // the command has ended by now
  std::string message;
  try {
    port.Write(std::string(200000, 'x'));
    port.Close();
  } catch (const sys::Failure& f) {
    message = f.Message();
  }
  EXPECT_EQ(message, "Device I/O error");
}

TEST_F(PrinterPortTest, APrinterThatTakesNoDataTimesOutInsteadOfHanging) {
  struct Case {
    const char* name;
    const char* command;
    // Chooses the step that gets stuck: 1 << 20 bytes fill the pipe of a command that never reads,
    // so writing stalls, while 10 bytes are taken at once and the wait for the command's end runs
    // out.
    std::size_t bytes;
  };
  const Case cases[] = {
      {"never reads", "exec sleep 30", 1 << 20},
      {"reads but never ends", "cat >/dev/null; exec sleep 30", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer::PrinterPort port(200ms);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Printout(port, Command(c.command), std::string(c.bytes, 'x')), "Device timeout");
    // Five seconds leave room for a slow machine but are far below the 30 the command sleeps, so
    // simply waiting for it would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  }
}

// Whether the process has ended (gone, or a zombie no one has reaped yet).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The state letter follows the command name, which stands in parentheses and may hold some
  // itself, hence the search from the end. In "123 (sleep) Z" the last one is at 10 and the state
  // at 12. No file gives empty text, which counts as ended.
  std::size_t close = text.rfind(')');
  return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

// A command that ignores SIGTERM, and a child of its own that ignores it
// too: the timeout still ends both, at once, and leaves nothing running.
TEST_F(PrinterPortTest, ACommandThatIgnoresTheEndSignalIsKilledWithItsChildren) {
  const std::string pidFile = Path("child.pid");
  // An ignored signal stays ignored in child processes, so the sleep inherits the trap. The shell
  // writes down the sleep's process id, reads its input to the end and then waits for the sleep,
  // so closing the pipe does not end it.
  const std::string command = "trap '' TERM; sleep 30 & echo $! > '" + pidFile + "'; exec 1>&-; cat >/dev/null; wait";
  for (bool abandoned : {false, true}) {
    SCOPED_TRACE(abandoned ? "abandoned while writing" : "timed out at its close");
    // Otherwise the second round would find the first round's file and check a process that has
    // already ended.
    fs::remove(pidFile);
    auto start = std::chrono::steady_clock::now();
    {
      printer::PrinterPort port(300ms);
      port.Open(Command(command));
      port.Write("label");
      // Waits up to 2 seconds (200 times 10 ms) for the file, so that the child has been started
      // before the port ends the command.
      for (int i = 0; i < 200 && !fs::exists(pidFile); ++i) ::usleep(10000);
      if (!abandoned) {
        std::string message;
        try {
          port.Close();
        } catch (const sys::Failure& f) {
          message = f.Message();
        }
        EXPECT_EQ(message, "Device timeout");
      }
    }  // the port goes with the printout still open: the program ends
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Stays 0 when no number can be read, and the check below then stops the test before looking
    // at a wrong process.
    pid_t child = 0;
    std::ifstream(pidFile) >> child;
    ASSERT_GT(child, 0);
    // The sleep is a child of the command, not of the test, so it cannot be waited for with
    // waitpid; its end is polled for up to a second.
    for (int i = 0; i < 100 && !Ended(child); ++i) ::usleep(10000);
    EXPECT_TRUE(Ended(child)) << "the command's child " << child << " still runs";
  }
}

TEST(ChoosePrinter, TheSettingNamesAPathOrACommand) {
  auto path = printer::ChoosePrinter("/tmp/labels.prn");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->kind, printer::PrinterTarget::Kind::Path);
  EXPECT_EQ(path->value, "/tmp/labels.prn");

  auto command = printer::ChoosePrinter("|lp -o raw");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->kind, printer::PrinterTarget::Kind::Command);
  EXPECT_EQ(command->value, "lp -o raw");

  for (auto [setting, queue] : {std::pair{"cups:labels", "labels"}, std::pair{"cups:", ""}}) {
    auto cups = printer::ChoosePrinter(setting);
    ASSERT_TRUE(cups);
    EXPECT_EQ(cups->kind, printer::PrinterTarget::Kind::Cups);
    EXPECT_EQ(cups->value, queue);
  }

  // Unset or empty: the first printer device there is, or none.
  std::optional<std::string> device;
  // The expected device is worked out from the machine running the test, so the check holds with
  // or without a printer. The USB device wins when both exist.
  for (const char* d : {"/dev/usb/lp0", "/dev/lp0"})
    if (!device && fs::exists(d)) device = d;
  // The cast gives both entries the type const char*, which the braced list needs to have a single
  // element type.
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(setting ? "empty" : "unset");
    auto chosen = printer::ChoosePrinter(setting);
    // Stops here on a mismatch, so the device is not read below when there is none.
    ASSERT_EQ(chosen.has_value(), device.has_value());
    if (chosen) {
      EXPECT_EQ(chosen->kind, printer::PrinterTarget::Kind::Path);
      EXPECT_EQ(chosen->value, *device);
    }
  }
}

TEST(PrinterMessage, MapsErrnoToTheFiveMessages) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "Device unavailable"}, {ENODEV, "Device unavailable"}, {ENXIO, "Device unavailable"},
      {ENOSPC, "Out of paper"},       {EAGAIN, "Device timeout"},     {EBUSY, "Device timeout"},
      {EIO, "Device fault"},          {EACCES, "Device I/O error"},   {EISDIR, "Device I/O error"},
      {EPIPE, "Device I/O error"},    {EROFS, "Device I/O error"},    {EINVAL, "Device I/O error"},
  };
  for (const auto& [err, message] : cases) {
    SCOPED_TRACE("errno " + std::to_string(err));
    EXPECT_EQ(printer::PrinterMessage(err), message);
  }
}

}  // namespace
}  // namespace kelto::test
