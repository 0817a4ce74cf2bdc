#pragma once
// A destination written through a file descriptor: a printer device, a
// file, or the pipe to a command. Every write has the deadline: a printer
// that takes no data for that long has failed instead of hanging.

#include <chrono>
#include <string>
#include <string_view>

#include "printer/printer_destination.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto {

class DescriptorDestination : public PrinterDestination {
 public:
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() override { fd_.Reset(); }

 protected:
  explicit DescriptorDestination(std::chrono::milliseconds deadline) : deadline_(deadline) {}

  // Opens path for writing, adding flags (O_CREAT for a file).
  void OpenPath(const std::string& path, int flags);

  std::chrono::milliseconds deadline_;
  UniqueDescriptor fd_;
};

}  // namespace kelto
