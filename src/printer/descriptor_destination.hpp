#pragma once
// A destination written through a file descriptor: a printer device, a
// file, or the pipe to a command. Every write has the deadline: a printer
// that takes no data for that long has failed instead of hanging.

#include <chrono>
#include <string>
#include <string_view>

#include "printer/printer_destination.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::printer {

class DescriptorDestination : public PrinterDestination {
 public:
  // target: what the printer's target names, the path or the command.
  DescriptorDestination(std::string target, std::chrono::milliseconds deadline)
      : target_(std::move(target)), deadline_(deadline) {}

  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() override { fd_.Reset(); }

 protected:
  // Opens the target as a path for writing, adding flags (O_CREAT for a file).
  void OpenPath(int flags);

  std::string target_;
  std::chrono::milliseconds deadline_;
  sys::UniqueDescriptor fd_;
};

}  // namespace kelto::printer
