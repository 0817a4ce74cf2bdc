// The printer channel's bytes: CR LF line ends, the column count with its
// CR LF after the 80th printable byte, and what a failing printer leaves.

#include <string>

#include "support/console_fixture.hpp"

namespace kelto::test {
namespace {

using PrinterChannelTest = ConsoleTest;

// Turns control bytes and bytes from 127 up into tags, so that a CR or LF too many can be seen in
// a failure message; "AB\r\n" reads "AB<CR><LF>".
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r')
      out += "<CR>";
    else if (c == '\n')
      out += "<LF>";
    else if (c < 32 || c >= 127)
      out += "<" + std::to_string(c) + ">";
    else
      out.push_back(static_cast<char>(c));
  }
  return out;
}

struct ChannelCase {
  const char* name;
  std::string text;   // sent with PrinterText
  bool line;          // sent with PrinterLine instead
  std::string bytes;  // what the printer receives
};

// One byte short of the column limit and exactly at it, the two lengths between which the rule
// changes.
const std::string x79(79, 'x'), x80(80, 'x');

// The printer breaks the line itself as soon as the 80th printable byte is sent, without waiting
// for another. An 80-byte line therefore gets this CR LF and then its own, which leaves an empty
// line, while 79 bytes get one.
TEST_F(PrinterChannelTest, SendsTheBytesWithTheColumnRule) {
  // Backspace example: 79 bytes less one is 78, y makes 79 and z the 80th, so the break follows z.
  // Escape example: ESC counts nothing but W does, so W and 78 x make 79, and y brings the break
  // before z.
  const ChannelCase cases[] = {
      {"text as given", "AB", false, "AB"},
      {"a line ends in CR LF", "AB", true, "AB\r\n"},
      {"an empty line is CR LF alone", "", true, "\r\n"},
      {"80 printable bytes, then CR LF at once", x80 + "y", false, x80 + "\r\ny"},
      {"an 80-byte line is followed by an empty line", x80, true, x80 + "\r\n\r\n"},
      {"a 79-byte line is one line", x79, true, x79 + "\r\n"},
      {"CR within text is followed by LF and resets the count", "a\r" + x79 + "y", false, "a\r\n" + x79 + "y\r\n"},
      {"LF alone is sent as it is and counts nothing", "a\n" + x79, false, "a\n" + x79 + "\r\n"},
      {"backspace takes a column off", x79 + "\by" + "z", false, x79 + "\byz\r\n"},
      {"backspace at column 0 stays there", "\b" + x80, false, "\b" + x80 + "\r\n"},
      {"ESC and other controls count nothing, their printable bytes do",
       "\x1bW\x01" + std::string(78, 'x') + "\x0f\x12" + "y" + "z", false,
       "\x1bW\x01" + std::string(78, 'x') + "\x0f\x12y\r\nz"},
      {"bytes 127 and up count as printable", std::string(40, '\xDB') + std::string(40, '\x7f'), false,
       std::string(40, '\xDB') + std::string(40, '\x7f') + "\r\n"},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": sent " + Visible(c.text));
    // Each case needs a printer and a binding of its own, because the column count carries on from
    // one call to the next and would shift the following case.
    console::ScriptedBackend fresh;
    console::ConsoleBinding bound(fresh.Parts(), "test");
    if (c.line)
      console::PrinterLine(c.text);
    else
      console::PrinterText(c.text);
    EXPECT_EQ(Visible(fresh.PrinterBytes()), Visible(c.bytes));
  }
}

// The 50 a's leave room for 30 b's on the line, so the break falls inside the second call's text
// and the other 10 start a new line.
TEST_F(PrinterChannelTest, TheCountGoesOnAcrossCallsWithinAPrintout) {
  console::PrinterText(std::string(50, 'a'));
  console::PrinterText(std::string(40, 'b'));
  EXPECT_EQ(Visible(backend.PrinterBytes()),
            Visible(std::string(50, 'a') + std::string(30, 'b') + "\r\n" + std::string(10, 'b')));
  EXPECT_EQ(backend.Printouts(), 1);
}

// No printout exists until a byte is sent. With closing in between, 50 and 40 bytes stay unbroken,
// while a count carried over would have put CR LF after the 30th b.
TEST_F(PrinterChannelTest, APrintoutOpensWithItsFirstByteAndStartsCountingAtZero) {
  EXPECT_EQ(backend.Printouts(), 0);
  console::PrinterText(std::string(50, 'a'));
  EXPECT_TRUE(backend.PrinterIsOpen());
  console::ClosePrinter();
  EXPECT_FALSE(backend.PrinterIsOpen());
  console::PrinterText(std::string(40, 'b'));
  EXPECT_EQ(backend.Printouts(), 2);
  EXPECT_EQ(backend.PrinterBytes(), std::string(50, 'a') + std::string(40, 'b')) << "no CR LF: the count restarted";
  console::ClosePrinter();
  console::ClosePrinter();  // closing a closed channel does nothing
  EXPECT_EQ(backend.Printouts(), 2);
}

// An explicit OpenPrinter and the lines sent after it share one printout, and ClosePrinter ends it
// as it does one that opened by itself.
TEST_F(PrinterChannelTest, TheNumberedChannelWritesToTheSamePrinter) {
  console::OpenPrinter("LPT1:");
  console::PrinterLine("Smith");
  console::PrinterLine("");
  console::ClosePrinter();
  EXPECT_EQ(backend.PrinterBytes(), "Smith\r\n\r\n");
  EXPECT_EQ(backend.Printouts(), 1);
  EXPECT_FALSE(backend.PrinterIsOpen());
}

// A failure closes the channel, so the column count of 50 must be forgotten with it; otherwise the
// 40 c's sent after the repair would be broken after the 30th.
TEST_F(PrinterChannelTest, AFailingPrinterEndsThePrintoutAndTheNextOneOpensAfresh) {
  console::PrinterText(std::string(50, 'a'));
  backend.FailPrinter("Out of paper");
  try {
    console::PrinterLine("b");
    // Reached only if PrinterLine returns normally, which would mean that the error was swallowed.
    FAIL() << "the failure did not reach the caller";
  } catch (const sys::Failure& f) {
    EXPECT_EQ(f.Message(), "Out of paper");
  }
  EXPECT_FALSE(backend.PrinterIsOpen());
  backend.RepairPrinter();
  console::PrinterText(std::string(40, 'c'));
  EXPECT_EQ(backend.Printouts(), 2) << "the channel was opened again";
  EXPECT_TRUE(backend.PrinterIsOpen());
  EXPECT_EQ(backend.PrinterBytes(), std::string(50, 'a') + std::string(40, 'c')) << "counting restarted at 0";
}

// An open that fails must not leave the channel marked as open: the second call fails the same
// way, and after the repair the third opens it. Only the successful open counts as a printout.
TEST_F(PrinterChannelTest, APrinterThatFailsToOpenIsTriedAgainNextTime) {
  backend.FailPrinter("Device unavailable");
  EXPECT_THROW(console::PrinterText("a"), sys::Failure);
  EXPECT_THROW(console::PrinterText("a"), sys::Failure);
  backend.RepairPrinter();
  console::PrinterText("b");
  EXPECT_EQ(backend.PrinterBytes(), "b");
  EXPECT_EQ(backend.Printouts(), 1);
}

}  // namespace
}  // namespace kelto::test
