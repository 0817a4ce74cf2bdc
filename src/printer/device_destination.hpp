#pragma once
// A printer device such as /dev/usb/lp0: written raw, never created, so a
// printer that is not there is found missing.

#include "printer/descriptor_destination.hpp"

namespace kelto::printer {

class DeviceDestination : public DescriptorDestination {
 public:
  using DescriptorDestination::DescriptorDestination;

  void Open(std::string_view title) override;
};

}  // namespace kelto::printer
