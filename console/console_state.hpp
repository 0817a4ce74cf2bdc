#pragma once
// The one console the operations work on. Internal to console/.

#include <string>

#include "console/backend.hpp"
#include "console/screen.hpp"

namespace kelto::detail {

struct PrinterState {
  bool open = false;
  int column = 0;  // printable bytes since the last CR
};

struct ConsoleState {
  Backend* backend = nullptr;
  Screen screen;
  std::string programName;
  std::string pendingScan;  // WaitKey's second half of an extended key
  PrinterState printer;
  unsigned shownVersion = ~0u;
};

ConsoleState& State();
// Shows the screen when it changed since it was last shown.
void ShowScreen();

}  // namespace kelto::detail
