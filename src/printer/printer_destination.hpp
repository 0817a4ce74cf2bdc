#pragma once
// Where a printout goes: one kind of printer behind "LPT1:". A destination
// takes one printout at a time, from Open to Close, and throws
// PrinterTrouble when it fails (a print queue throws its own Failure);
// PrinterPort keeps to the order of the calls and words the failures.

#include <chrono>
#include <memory>
#include <string_view>

#include "printer/printer_target.hpp"

namespace kelto::printer {

class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;

  // title names the printout where the destination keeps one (a print
  // queue's job).
  virtual void Open(std::string_view title) = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
  // Ends a printout that failed or is given up: nothing more of it reaches
  // the printer, and nothing it started keeps running.
  virtual void Abandon() = 0;
};

// The destination for target. deadline: how long the printer may take no
// data, or a command may take to end, before it has failed.
std::unique_ptr<PrinterDestination> MakePrinterDestination(const PrinterTarget& target,
                                                           std::chrono::milliseconds deadline);

}  // namespace kelto::printer
