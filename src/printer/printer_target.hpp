#pragma once
// The real printer behind "LPT1:". KELTO_PRINTER names the destination: a
// path (a device such as /dev/usb/lp0, or a file, which is appended to) or
// "|command" (each printout piped to that shell command); a name ending in
// .pdf or .png renders each printout there as label stock; "cups:QUEUE"
// sends each printout as one raw job to a queue of the print service
// ("cups:" alone: its default destination). Unset: the first of
// /dev/usb/lp0 and /dev/lp0 that exists.

#include <optional>
#include <string>

namespace kelto::printer {

struct PrinterTarget {
  enum class Kind { Path, Command, Render, Cups };
  Kind kind;
  std::string value;  // the path, the command, or the queue ("" for the default)
};

// The destination named by the variable's value (nullptr when unset);
// nothing when no printer can be found.
std::optional<PrinterTarget> ChoosePrinter(const char* setting);

// "Device unavailable", "Out of paper", "Device timeout", "Device fault" or
// "Device I/O error" for an errno value.
std::string PrinterMessage(int err);

}  // namespace kelto::printer
