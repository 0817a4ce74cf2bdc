// The printer channel as both programs see it: bytes go out as given, with
// the column rule of the direct channel (a CR LF after the 80th printable
// byte of a line, an LF after every CR). A printout opens with its first
// byte and ends with ClosePrinter.

#include "console/console.hpp"
#include "console/console_state.hpp"
#include "console/printer_columns.hpp"

namespace kelto::console {
namespace {

void EnsureOpen() {
  auto& p = detail::State().printout;
  if (p.open) return;
  const std::string& program = detail::State().programName;
  ConsolePrinter().PrinterOpen(p.job.empty() ? program : program + " " + p.job);
  p.open = true;
  p.columns.Reset();
}

}  // namespace

void PrinterText(std::string_view bytes) {
  auto& p = detail::State().printout;
  try {
    EnsureOpen();
    std::string out;
    out.reserve(bytes.size() + 4);
    p.columns.Append(out, bytes);
    ConsolePrinter().PrinterWrite(out);
  } catch (const sys::Failure&) {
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
  detail::State().printout.columns.Reset();
}

void NamePrintout(std::string_view job) { detail::State().printout.job = job; }

void AbandonPrintout() {
  try {
    ClosePrinter();
  } catch (const sys::Failure&) {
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

}  // namespace kelto::console
