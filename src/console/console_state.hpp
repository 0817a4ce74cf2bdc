#pragma once
// The one console the operations work on. Internal to console/.

#include <string>

#include "console/backend.hpp"
#include "console/printer_columns.hpp"
#include "console/printer_sink.hpp"
#include "console/processes.hpp"
#include "console/screen.hpp"

namespace kelto::console::detail {

struct PrinterState {
  bool open = false;
  PrinterColumns columns;
  std::string job;  // what the printout under way is, for its title
};

struct ConsoleState {
  Backend* terminal = nullptr;
  PrinterSink* printer = nullptr;
  Processes* processes = nullptr;
  Screen screen;
  std::string programName;
  std::string pendingScan;  // WaitKey's second half of an extended key
  PrinterState printout;
  unsigned shownVersion = ~0u;
};

ConsoleState& State();
// Shows the screen when it changed since it was last shown.
void ShowScreen();

}  // namespace kelto::console::detail
