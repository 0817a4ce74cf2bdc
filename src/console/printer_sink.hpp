#pragma once
// Where the printer channel's bytes go: one printout at a time, opened when
// its first byte is sent, closed when it ends. Failures throw Failure with
// the printer's message.

#include <string_view>

namespace kelto::console {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;

  // title: the program and the job ("keltoprn standard label"), for a
  // destination that names its printouts.
  virtual void PrinterOpen(std::string_view title) = 0;
  virtual void PrinterWrite(std::string_view bytes) = 0;
  virtual void PrinterClose() = 0;
};

}  // namespace kelto::console
