// The printer port on a destination of the test's own: the order it keeps
// (one printout at a time), how it words what a destination throws, and
// when it makes a destination.

#include "printer/printer_port.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "printer/printer_trouble.hpp"
#include "system/failure.hpp"

namespace kelto::test {
namespace {

using Cause = printer::PrinterTrouble::Cause;

// What the destinations were asked to do, and the one step that fails.
struct Journal {
  std::vector<std::string> lines;
  std::string failingStep;  // "open", "write" or "close"
  std::function<void()> raise;
};

class FakeDestination : public printer::PrinterDestination {
 public:
  FakeDestination(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

  void Open(std::string_view title) override { Step("open", title); }
  void Write(std::string_view bytes) override { Step("write", bytes); }
  void Close() override { Step("close", ""); }
  void Abandon() override { journal_.lines.push_back("abandon " + name_); }

 private:
  void Step(const std::string& step, std::string_view what) {
    journal_.lines.push_back(step + " " + name_ + (what.empty() ? "" : " " + std::string(what)));
    if (step == journal_.failingStep) journal_.raise();
  }

  std::string name_;
  Journal& journal_;
};

printer::PrinterPort FakePort(Journal& journal) {
  return printer::PrinterPort(std::chrono::seconds(10),
                              [&journal](const printer::PrinterTarget& target, std::chrono::milliseconds) {
                                journal.lines.push_back("make " + target.value);
                                return std::make_unique<FakeDestination>(target.value, journal);
                              });
}

printer::PrinterTarget Target(std::string value,
                              printer::PrinterTarget::Kind kind = printer::PrinterTarget::Kind::Path) {
  return {kind, std::move(value)};
}

// The failure a call gives: "message | operation", or "" when none.
std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const sys::Failure& f) {
    return f.Message() + " | " + f.Operation();
  }
  return "";
}

TEST(PrinterPortOnADestination, EachTroubleEndsThePrintoutWithItsMessage) {
  struct Case {
    const char* step;
    std::function<void()> raise;
    const char* failure;
  };
  const Case cases[] = {
      {"open", [] { throw printer::PrinterTrouble::OfErrno(ENOENT); }, "Device unavailable | printer output"},
      {"open", [] { throw printer::PrinterTrouble(Cause::Missing); }, "Device unavailable | printer output"},
      {"write", [] { throw printer::PrinterTrouble::OfErrno(ENOSPC); }, "Out of paper | printer output"},
      {"write", [] { throw printer::PrinterTrouble::OfErrno(EIO); }, "Device fault | printer output"},
      {"write", [] { throw printer::PrinterTrouble::OfErrno(EPIPE); }, "Device I/O error | printer output"},
      {"write", [] { throw printer::PrinterTrouble(Cause::Deadline); }, "Device timeout | printer output"},
      {"close", [] { throw printer::PrinterTrouble(Cause::Deadline); }, "Device timeout | printer output"},
      {"close", [] { throw printer::PrinterTrouble(Cause::Broken); }, "Device I/O error | printer output"},
      // The print service words its own, naming the queue.
      {"close", [] { throw sys::Failure("Device unavailable", "printer output: queue labels"); },
       "Device unavailable | printer output: queue labels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + ": " + c.failure);
    Journal journal{.lines = {}, .failingStep = c.step, .raise = c.raise};
    printer::PrinterPort port = FakePort(journal);
    std::string failure = FailureOf([&] {
      port.Open(Target("lp"), "job");
      port.Write("label");
      port.Close();
    });
    EXPECT_EQ(failure, c.failure);
    ASSERT_FALSE(journal.lines.empty());
    EXPECT_EQ(journal.lines.back(), "abandon lp") << "the failed step is followed by the abandon";
    // The printout is over: closing it again reaches no destination, and
    // the next one opens afresh on the same destination.
    std::size_t lines = journal.lines.size();
    EXPECT_EQ(FailureOf([&] { port.Close(); }), "");
    EXPECT_EQ(journal.lines.size(), lines);
    journal.failingStep.clear();
    EXPECT_EQ(FailureOf([&] { port.Open(Target("lp"), "next"); }), "");
    EXPECT_EQ(journal.lines.back(), "open lp next");
  }
}

// The calls a program makes, one letter each: o opens "lp", n opens with no
// printer found, w writes "x", e writes nothing, c closes.
std::vector<std::string> FailuresOfCalls(printer::PrinterPort& port, std::string_view calls) {
  std::vector<std::string> failures;
  for (char call : calls) {
    std::string failure = FailureOf([&] {
      if (call == 'o') port.Open(Target("lp"), "job");
      if (call == 'n') port.Open(std::nullopt);
      if (call == 'w') port.Write("x");
      if (call == 'e') port.Write("");
      if (call == 'c') port.Close();
    });
    if (!failure.empty()) failures.push_back(std::string(1, call) + ": " + failure);
  }
  return failures;
}

TEST(PrinterPortOnADestination, KeepsOnePrintoutAtATime) {
  struct Case {
    const char* name;
    const char* calls;
    std::vector<std::string> lines;
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      {"a printout", "owwc", {"make lp", "open lp job", "write lp x", "write lp x", "close lp"}, {}},
      {"opened again before its close: the first is abandoned",
       "owowc",
       {"make lp", "open lp job", "write lp x", "abandon lp", "open lp job", "write lp x", "close lp"},
       {}},
      {"no printer found while one is open",
       "own",
       {"make lp", "open lp job", "write lp x", "abandon lp"},
       {"n: Device unavailable | printer output: none found; set KELTO_PRINTER"}},
      {"bytes with no printout open",
       "wocw",
       {"make lp", "open lp job", "close lp"},
       {"w: Device I/O error | printer output", "w: Device I/O error | printer output"}},
      {"nothing to write, open or not", "eoec", {"make lp", "open lp job", "close lp"}, {}},
      {"closed twice, or never opened", "coccc", {"make lp", "open lp job", "close lp"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    printer::PrinterPort port = FakePort(journal);
    EXPECT_EQ(FailuresOfCalls(port, c.calls), c.failures);
    EXPECT_EQ(journal.lines, c.lines);
  }
}

// A destination is kept while its target stays: a PDF gathers every
// printout of the run in one, even with other printers used between.
TEST(PrinterPortOnADestination, MakesADestinationOnlyWhenItsTargetChanges) {
  using Kind = printer::PrinterTarget::Kind;
  const printer::PrinterTarget targets[] = {
      Target("a.pdf", Kind::Render), Target("a.pdf", Kind::Render), Target("lp", Kind::Path),
      Target("a.pdf", Kind::Render), Target("b.pdf", Kind::Render), Target("lp", Kind::Path),
      Target("lp", Kind::Command),
  };
  Journal journal;
  printer::PrinterPort port = FakePort(journal);
  for (const printer::PrinterTarget& target : targets) {
    port.Open(target);
    port.Close();
  }
  std::vector<std::string> made;
  for (const std::string& line : journal.lines)
    if (line.starts_with("make ")) made.push_back(line);
  EXPECT_EQ(made, (std::vector<std::string>{"make a.pdf", "make lp", "make b.pdf", "make lp"}));
}

}  // namespace
}  // namespace kelto::test
