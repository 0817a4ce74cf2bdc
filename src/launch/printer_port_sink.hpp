#pragma once
// The console's printer sink on the real printer port: each printout goes
// to the destination KELTO_PRINTER names, chosen afresh at every open.

#include "console/printer_sink.hpp"
#include "printer/printer_port.hpp"

namespace kelto::launch {

class PrinterPortSink : public console::PrinterSink {
 public:
  void PrinterOpen(std::string_view title) override;
  void PrinterWrite(std::string_view bytes) override;
  void PrinterClose() override;

 private:
  printer::PrinterPort port_;
};

}  // namespace kelto::launch
