// The printer channel as both programs see it: bytes go out as given, with
// the column rule of the direct channel (a CR LF after the 80th printable
// byte of a line, an LF after every CR). A printout opens with its first
// byte and ends with ClosePrinter.

#include "console/console.hpp"
#include "console/console_state.hpp"

namespace kelto {
namespace {

constexpr int kPrinterWidth = 80;

void EnsureOpen() {
  auto& p = detail::State().printout;
  if (p.open) return;
  const std::string& program = detail::State().programName;
  ConsolePrinter().PrinterOpen(p.job.empty() ? program : program + " " + p.job);
  p.open = true;
  p.column = 0;
}

}  // namespace

void PrinterText(std::string_view bytes) {
  auto& p = detail::State().printout;
  try {
    EnsureOpen();
    std::string out;
    out.reserve(bytes.size() + 4);
    for (char ch : bytes) {
      auto c = static_cast<unsigned char>(ch);
      out.push_back(ch);
      if (c == 13) {
        out.push_back(10);
        p.column = 0;
      } else if (c == 8) {
        if (p.column > 0) --p.column;
      } else if (c >= 32 && ++p.column == kPrinterWidth) {
        out += "\r\n";
        p.column = 0;
      }
    }
    ConsolePrinter().PrinterWrite(out);
  } catch (const Failure&) {
    // A failed printout is over: the next one opens the printer afresh.
    AbandonPrintout();
    throw;
  }
}

void PrinterLine(std::string_view bytes) {
  std::string line(bytes);
  line.push_back('\r');  // PrinterText follows it with LF
  PrinterText(line);
}

void OpenPrinter(std::string_view /*device*/) {
  // "LPT1:" is the only printer; it opens with the first byte sent.
  detail::State().printout.column = 0;
}

void NamePrintout(std::string_view job) { detail::State().printout.job = job; }

void AbandonPrintout() {
  try {
    ClosePrinter();
  } catch (const Failure&) {
    // The printout is over either way; nothing more to report about it.
  }
}

void ClosePrinter() {
  auto& p = detail::State().printout;
  p.job.clear();
  if (!p.open) return;
  p.open = false;
  ConsolePrinter().PrinterClose();
}

}  // namespace kelto
