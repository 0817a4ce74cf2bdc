#pragma once
// A printer device such as /dev/usb/lp0: written raw, never created, so a
// printer that is not there is found missing.

#include <string>

#include "printer/descriptor_destination.hpp"

namespace kelto {

class DeviceDestination : public DescriptorDestination {
 public:
  DeviceDestination(std::string path, std::chrono::milliseconds deadline)
      : DescriptorDestination(deadline), path_(std::move(path)) {}

  void Open(std::string_view title) override;

 private:
  std::string path_;
};

}  // namespace kelto
