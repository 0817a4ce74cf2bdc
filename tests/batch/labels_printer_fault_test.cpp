// keltoadr labels on a printer that fails: standard error gives the
// printer message with its cause and fix, as row 25 does, and a print
// service that is not there is told at once. Each run is a child of its
// own, as libcups reads CUPS_SERVER once per process.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "keltoadr_child.hpp"
#include "labels_fixture.hpp"
#include "support/cups_server.hpp"
#include "support/scoped_env.hpp"

namespace kelto::keltoadr::batch {
namespace {

using namespace std::chrono_literals;

struct Fault {
  const char* name;
  std::string printer;  // KELTO_PRINTER; empty: unset
  std::string server;   // CUPS_SERVER; empty: unset
  std::string said;     // standard error
};

class LabelsPrinterFaultTest : public test::LabelsTest {
 protected:
  void Expect(const Fault& fault) {
    SCOPED_TRACE(fault.name);
    kelto::test::ScopedEnv printer("KELTO_PRINTER", fault.printer.empty() ? nullptr : fault.printer.c_str());
    kelto::test::ScopedEnv server("CUPS_SERVER", fault.server.empty() ? nullptr : fault.server.c_str());
    const test::Clock::time_point start = test::Clock::now();
    // The whole run within the 2 seconds a missing print service may take.
    test::Ended ended =
        test::RunKeltoadr({.args = {"labels", "--all"}, .input = "", .sig = 0, .ignoreInt = false, .bound = 2s});
    EXPECT_EQ(ended.how, "exit 1");
    EXPECT_EQ(ended.err, "keltoadr labels: " + fault.said + "\n");
    EXPECT_LT(test::Clock::now() - start, 2s);
  }
  void SetUp() override {
    LabelsTest::SetUp();
    WriteNames({model::MakeRecord("John", "Smith", "1 Elm St", "Salem OR 97301", 1)});
  }
};

TEST_F(LabelsPrinterFaultTest, APrinterThatCannotBeOpenedIsToldWithItsCause) {
  std::filesystem::create_directory("spool");
  const std::string spool = std::filesystem::absolute("spool").string();
  const Fault faults[] = {
      {"no printer set", "", "", "Device unavailable: no printer set (KELTO_PRINTER)"},
      {"a directory", spool, "", "Device I/O error: " + spool + " is a directory"},
      {"a file in a missing directory", "gone/labels.prn", "", "Device unavailable: gone/labels.prn not found"},
      {"a command not found", "|kelto-no-such-command", "",
       "Device unavailable: command not found in 'kelto-no-such-command'"},
  };
  // The test's machine may have a printer device of its own.
  if (std::filesystem::exists("/dev/usb/lp0") || std::filesystem::exists("/dev/lp0"))
    GTEST_SKIP() << "a printer device is there";
  for (const Fault& fault : faults) Expect(fault);
}

TEST_F(LabelsPrinterFaultTest, APrintServiceFaultNamesTheQueueOrTheService) {
  // A build without libcups has no print-service client to try.
  if (!std::filesystem::exists(KELTO_BIN_DIR "/kelto-cups.so")) GTEST_SKIP() << "built without kelto-cups.so";
  std::string whyNot;
  std::unique_ptr<kelto::test::CupsServer> cups = kelto::test::CupsServer::Start(whyNot);
  if (!cups) GTEST_SKIP() << "no print service of our own: " << whyNot;
  ASSERT_TRUE(cups->AddQueue("closed", "capture:/dev/null"));
  ASSERT_EQ(cups->Run("cupsreject", "closed"), 0);
  const std::string nobody = "127.0.0.1:" + std::to_string(kelto::test::FreeLoopbackPort());
  const Fault faults[] = {
      {"no such queue", "cups:nosuch", cups->Address(), "Device unavailable: no queue 'nosuch'"},
      {"a queue not accepting jobs", "cups:closed", cups->Address(),
       "Device unavailable: queue 'closed' not accepting jobs"},
      {"no default queue", "cups:", cups->Address(), "Device unavailable: no default queue"},
      {"no print service there", "cups:labels", nobody, "Device unavailable: print service not reachable at " + nobody},
  };
  for (const Fault& fault : faults) Expect(fault);
}

}  // namespace
}  // namespace kelto::keltoadr::batch
