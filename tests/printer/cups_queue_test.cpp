// Printing through a print service of the test's own: the bytes that reach
// the printer, and the message each kind of trouble gives.

#include "printer/cups_queue.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cups/cups.h>
#include <fstream>
#include <sstream>

#include "printer/printer_failure.hpp"
#include "printer/printer_port.hpp"
#include "support/cups_server.hpp"
#include "system/failure.hpp"

namespace kelto::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kTitle = "keltoprn standard label";

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every byte value, escape sequences and NULs among them, and enough of
// them to take several writes.
std::string Printout() {
  std::string bytes =
      "\x1bW\x01"
      "LABEL\r\n";
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes + std::string(200000, 'x') + std::string("\0\r\n", 3);
}

struct Outcome {
  std::string message;  // "" when printed
  std::string operation;
};

Outcome Print(const std::string& queue, std::string_view bytes, std::chrono::milliseconds timeout = 2s) {
  try {
    printer::PrintToCupsQueue(queue, kTitle, bytes, timeout);
  } catch (const sys::Failure& f) {
    return {f.Message(), f.Operation()};
  }
  return {};
}

class CupsQueueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::signal(SIGPIPE, SIG_IGN);
    server_ = CupsServer::Start(whyNot_).release();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    cupsSetServer(nullptr);
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no print service of our own: " << whyNot_;
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    cupsSetServer(server_->Address().c_str());
  }

  static CupsServer* server_;
  static std::string whyNot_;
};

CupsServer* CupsQueueTest::server_ = nullptr;
std::string CupsQueueTest::whyNot_;

TEST_F(CupsQueueTest, EachPrintoutReachesThePrinterAsOneRawJob) {
  std::string file = server_->AddCaptureQueue("labels");
  ASSERT_FALSE(file.empty());
  std::string first = Printout(), second = "\x1bW0second\r\n";
  EXPECT_EQ(Print("labels", first).message, "");
  EXPECT_EQ(Print("labels", second).message, "");
  EXPECT_EQ(Contents(file), first + second);
  std::string job = kTitle + "|application/vnd.cups-raw\n";
  EXPECT_EQ(Contents(file + ".jobs"), job + job);
}

// As the programs print: KELTO_PRINTER=cups:QUEUE through the printer port,
// the printout sent in pieces, one job when it ends.
TEST_F(CupsQueueTest, ThePrinterPortSendsACupsPrintoutAsOneTitledJob) {
  std::string file = server_->AddCaptureQueue("port");
  ASSERT_FALSE(file.empty());
  printer::PrinterPort port(2s);
  std::string bytes = Printout();
  for (int printout = 0; printout < 2; ++printout) {
    port.Open(printer::ChoosePrinter("cups:port"), "keltoadr label");
    for (std::size_t at = 0; at < bytes.size(); at += 4096) port.Write(std::string_view(bytes).substr(at, 4096));
    port.Close();
  }
  EXPECT_EQ(Contents(file), bytes + bytes);
  std::string job = "keltoadr label|application/vnd.cups-raw\n";
  EXPECT_EQ(Contents(file + ".jobs"), job + job);

  ASSERT_TRUE(server_->AddQueue("shut", "capture:/dev/null"));
  ASSERT_EQ(server_->Run("cupsreject", "shut"), 0);
  port.Open(printer::ChoosePrinter("cups:shut"), "keltoprn printer test");
  port.Write("label\r\n");
  try {
    port.Close();
    ADD_FAILURE() << "a queue that refuses jobs took the printout";
  } catch (const sys::Failure& f) {
    EXPECT_EQ(f.Message(), "Device unavailable");
  }
}

TEST_F(CupsQueueTest, EachKindOfTroubleGivesItsMessage) {
  struct Case {
    const char* queue;
    const char* device;
    const char* options;
    const char* after;  // a command run on the queue once it is set up
    const char* message;
  };
  const Case cases[] = {
      {"rejecting", "capture:/dev/null", "", "cupsreject", "Device unavailable"},
      {"disabled", "capture:/dev/null", "", "cupsdisable", "Device timeout"},
      {"nopaper", "nopaper:/", "", nullptr, "Out of paper"},
      {"nopaper-stops", "nopaper:/", "-o printer-error-policy=stop-printer", nullptr, "Out of paper"},
      {"jammed", "jam:/", "-o printer-error-policy=abort-job", nullptr, "Device fault"},
      {"offline", "offline:/", "", nullptr, "Device timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    ASSERT_TRUE(server_->AddQueue(c.queue, c.device, c.options));
    if (c.after) {
      ASSERT_EQ(server_->Run(c.after, c.queue), 0);
    }
    auto start = Clock::now();
    // Time enough for the backend to start and report on a loaded machine;
    // the queues that never answer use all of it.
    Outcome outcome = Print(c.queue, "label\r\n", 3s);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_LT(Clock::now() - start, 8s);
    // A printout reported as failed does not stay queued to come out later.
    EXPECT_EQ(server_->ActiveJobs(c.queue), 0);
  }
}

TEST_F(CupsQueueTest, AnUnavailableQueueIsNamedInTheOperation) {
  Outcome missing = Print("no-such-queue", "label\r\n");
  EXPECT_EQ(missing.message, "Device unavailable");
  EXPECT_EQ(missing.operation, "printer output to queue no-such-queue");

  ASSERT_TRUE(server_->AddQueue("closed", "capture:/dev/null"));
  ASSERT_EQ(server_->Run("cupsreject", "closed"), 0);
  EXPECT_EQ(Print("closed", "label\r\n").operation, "printer output to queue closed");

  ASSERT_TRUE(server_->AddQueue("stopped", "capture:/dev/null"));
  ASSERT_EQ(server_->Run("cupsdisable", "stopped"), 0);
  EXPECT_EQ(Print("stopped", "label\r\n").operation, "printer output");
}

// The notice of row 25 and the batch commands names the queue, through the
// plugin as the programs print.
TEST_F(CupsQueueTest, AnUnavailableQueueIsNamedInTheNotice) {
  ASSERT_TRUE(server_->AddQueue("closed", "capture:/dev/null"));
  ASSERT_EQ(server_->Run("cupsreject", "closed"), 0);
  struct Case {
    const char* printer;
    const char* notice;
  };
  const Case cases[] = {
      {"cups:nosuch", "Device unavailable: no queue 'nosuch'"},
      {"cups:closed", "Device unavailable: queue 'closed' not accepting jobs"},
      {"cups:", "Device unavailable: no default queue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    printer::PrinterPort port;
    try {
      port.Open(printer::ChoosePrinter(c.printer), kTitle);
      port.Write("label\r\n");
      port.Close();
      ADD_FAILURE() << "printed";
    } catch (const printer::PrinterFailure& f) {
      EXPECT_EQ(f.Notice(80), c.notice);
    }
  }
}

TEST_F(CupsQueueTest, AJobWaitingInAHealthyQueueIsNoFault) {
  ASSERT_TRUE(server_->AddQueue("busy", "slow:/"));
  // The first job keeps the printer busy, the second waits behind it.
  for (int i = 0; i < 2; ++i) {
    auto start = Clock::now();
    EXPECT_EQ(Print("busy", "label\r\n", 500ms).message, "");
    EXPECT_LT(Clock::now() - start, 3s);
  }
  EXPECT_EQ(server_->ActiveJobs("busy"), 2);
}

TEST_F(CupsQueueTest, AnEmptyQueueNameIsTheDefaultDestination) {
  Outcome none = Print("", "label\r\n");
  EXPECT_EQ(none.message, "Device unavailable");
  EXPECT_EQ(none.operation, "printer output, no default queue");

  std::string file = server_->AddCaptureQueue("usual");
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(server_->Run("lpadmin", "-d usual"), 0);
  EXPECT_EQ(Print("", "to the default\r\n").message, "");
  EXPECT_EQ(Contents(file), "to the default\r\n");
}

// One that is not there at all is no printer ("Device unavailable"); one
// that takes the connection and then says nothing has timed out.
TEST(CupsQueue, APrintServiceThatDoesNotAnswerIsATimeoutNotAHang) {
  std::signal(SIGPIPE, SIG_IGN);
  DeafPrintService deaf;
  struct Case {
    const char* name;
    std::string address;
    const char* message;
  };
  const Case cases[] = {{"refusing", "127.0.0.1:" + std::to_string(FreeLoopbackPort()), "Device unavailable"},
                        {"never answering", deaf.Address(), "Device timeout"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cupsSetServer(c.address.c_str());
    for (const char* queue : {"labels", ""}) {
      auto start = Clock::now();
      EXPECT_EQ(Print(queue, std::string(300000, 'x'), 300ms).message, c.message);
      EXPECT_LT(Clock::now() - start, 3s);
    }
  }
  cupsSetServer(nullptr);
}

// Connecting is bounded on its own: a print service that is not there is
// told within 2 seconds, whatever time the printout has, with where it was
// looked for.
TEST(CupsQueue, APrintServiceThatIsNotThereIsToldAtOnce) {
  const std::string nobody = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
  cupsSetServer(nobody.c_str());
  auto start = Clock::now();
  try {
    printer::PrintToCupsQueue("labels", kTitle, "label\r\n", 10s);
    ADD_FAILURE() << "printed with no print service";
  } catch (const printer::PrinterFailure& f) {
    EXPECT_EQ(f.Notice(80), "Device unavailable: print service not reachable at " + nobody);
  }
  EXPECT_LT(Clock::now() - start, 2s);
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace kelto::test
