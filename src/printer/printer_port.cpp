#include "printer/printer_port.hpp"

#include <utility>

#include "printer/printer_failure.hpp"
#include "printer/printer_trouble.hpp"

namespace kelto::printer {
namespace {

constexpr const char* kOperation = "printer output";
// With no printer named and none found, the report says how to name one.
constexpr const char* kNoneFound = "printer output: none found; set KELTO_PRINTER";
constexpr const char* kNoneSet = "no printer set (KELTO_PRINTER)";

std::string TroubleMessage(const PrinterTrouble& trouble) {
  switch (trouble.WhatCause()) {
    case PrinterTrouble::Cause::Errno: return PrinterMessage(trouble.Errno());
    case PrinterTrouble::Cause::Missing: return "Device unavailable";
    case PrinterTrouble::Cause::Deadline: return "Device timeout";
    case PrinterTrouble::Cause::Broken: break;
  }
  return "Device I/O error";
}

}  // namespace

PrinterPort::PrinterPort(std::chrono::milliseconds deadline, DestinationMaker make)
    : deadline_(deadline), make_(std::move(make)) {}

PrinterPort::~PrinterPort() = default;

PrinterDestination& PrinterPort::DestinationFor(const PrinterTarget& target) {
  Made& made = made_[target.kind];
  if (!made.destination || made.value != target.value) made = {target.value, make_(target, deadline_)};
  return *made.destination;
}

template <typename Step>
void PrinterPort::Guarded(PrinterDestination& destination, Step step) {
  try {
    step();
  } catch (const PrinterTrouble& trouble) {
    Abandon(destination);
    throw PrinterFailure(TroubleMessage(trouble), kOperation, trouble.Why());
  } catch (...) {
    // The print service words its own failures, naming the queue.
    Abandon(destination);
    throw;
  }
}

void PrinterPort::Abandon(PrinterDestination& destination) {
  open_ = nullptr;
  destination.Abandon();
}

void PrinterPort::Open(const std::optional<PrinterTarget>& target, std::string_view title) {
  if (open_) Abandon(*open_);
  if (!target) throw PrinterFailure("Device unavailable", kNoneFound, kNoneSet);
  PrinterDestination& destination = DestinationFor(*target);
  Guarded(destination, [&] { destination.Open(title); });
  open_ = &destination;
}

// Nothing to send is never a failure; bytes with no printout open are lost,
// as on a port with no printer behind it.
void PrinterPort::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!open_) throw PrinterFailure("Device I/O error", kOperation, {});
  PrinterDestination& destination = *open_;
  Guarded(destination, [&] { destination.Write(bytes); });
}

// A printout that failed is over: closing it does nothing more.
void PrinterPort::Close() {
  PrinterDestination* destination = std::exchange(open_, nullptr);
  if (destination) Guarded(*destination, [&] { destination->Close(); });
}

}  // namespace kelto::printer
