#pragma once
// A file as the printer: created when missing and appended to, so that it
// holds every printout sent to it.

#include "printer/descriptor_destination.hpp"

namespace kelto::printer {

class FileDestination : public DescriptorDestination {
 public:
  using DescriptorDestination::DescriptorDestination;

  void Open(std::string_view title) override;
};

}  // namespace kelto::printer
