/*
 * Passes the console's printouts on to the one port it owns; only opening does more, looking up
 * the destination first.
 */
#include "launch/printer_port_sink.hpp"

#include <cstdlib>

namespace kelto::launch {

void PrinterPortSink::PrinterOpen(std::string_view title) {
  port_.Open(printer::ChoosePrinter(std::getenv("KELTO_PRINTER")), title);
}

void PrinterPortSink::PrinterWrite(std::string_view bytes) { port_.Write(bytes); }

void PrinterPortSink::PrinterClose() { port_.Close(); }

}  // namespace kelto::launch
