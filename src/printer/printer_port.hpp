#pragma once
// The printer port: one printout at a time to the destination ChoosePrinter
// found (printer_target.hpp). Every failure becomes a PrinterFailure with one
// of the five printer messages and, where it is known, its cause.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printer/printer_destination.hpp"
#include "printer/printer_target.hpp"

namespace kelto::printer {

class PrinterPort {
 public:
  // Makes the destination of a target; the tests give one of their own.
  using DestinationMaker =
      std::function<std::unique_ptr<PrinterDestination>(const PrinterTarget&, std::chrono::milliseconds)>;

  // deadline: how long the printer may take no data before "Device timeout".
  explicit PrinterPort(std::chrono::milliseconds deadline = std::chrono::seconds(10),
                       DestinationMaker make = MakePrinterDestination);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // title names the printout where the destination keeps one (a print
  // queue's job): the program and the job, "keltoprn standard label". A
  // printout still open is abandoned first.
  void Open(const std::optional<PrinterTarget>& target, std::string_view title = {});
  void Write(std::string_view bytes);
  void Close();  // waits for a command and judges its exit status

 private:
  struct Made {
    std::string value;  // the target's path, command or queue
    std::unique_ptr<PrinterDestination> destination;
  };

  PrinterDestination& DestinationFor(const PrinterTarget& target);
  // Runs a step of the printout; a failure abandons it.
  template <typename Step>
  void Guarded(PrinterDestination& destination, Step step);
  void Abandon(PrinterDestination& destination);

  std::chrono::milliseconds deadline_;
  DestinationMaker make_;
  // One destination for each kind, made again only when its target changes:
  // a PDF holds every printout of the run.
  std::map<PrinterTarget::Kind, Made> made_;
  PrinterDestination* open_ = nullptr;  // the printout's, between Open and Close
};

}  // namespace kelto::printer
