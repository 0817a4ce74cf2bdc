#pragma once
// Where the printer channel's bytes go: one printout at a time, opened when
// its first byte is sent, closed when it ends. Failures throw Failure with
// the printer's message.

#include <string_view>

namespace kelto {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;

  virtual void PrinterOpen() = 0;
  virtual void PrinterWrite(std::string_view bytes) = 0;
  virtual void PrinterClose() = 0;
};

}  // namespace kelto
