/*
 * Turns a target into the object that carries its printouts. The kind alone settles commands,
 * queues and rendered files; a plain path leaves the switch and is told apart by its prefix.
 */
#include "printer/printer_destination.hpp"

#include "printer/command_destination.hpp"
#include "printer/device_destination.hpp"
#include "printer/file_destination.hpp"
#include "printer/print_queue_destination.hpp"
#include "printer/rendered_file_destination.hpp"

namespace kelto::printer {

std::unique_ptr<PrinterDestination> MakePrinterDestination(const PrinterTarget& target,
                                                           std::chrono::milliseconds deadline) {
  switch (target.kind) {
    case PrinterTarget::Kind::Command: return std::make_unique<CommandDestination>(target.value, deadline);
    case PrinterTarget::Kind::Cups: return std::make_unique<PrintQueueDestination>(target.value, deadline);
    case PrinterTarget::Kind::Render: return std::make_unique<RenderedFileDestination>(target.value);
    case PrinterTarget::Kind::Path: break;
  }
  // A device is never created: one that is not there is a missing printer.
  if (target.value.starts_with("/dev/")) return std::make_unique<DeviceDestination>(target.value, deadline);
  // "/dev/usb/lp0" has been taken as a device by now; "labels.prn" gets here and is created when
  // missing.
  return std::make_unique<FileDestination>(target.value, deadline);
}

}  // namespace kelto::printer
