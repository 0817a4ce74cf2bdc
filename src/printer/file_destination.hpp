#pragma once
// A file as the printer: created when missing and appended to, so that it
// holds every printout sent to it.

#include <string>

#include "printer/descriptor_destination.hpp"

namespace kelto {

class FileDestination : public DescriptorDestination {
 public:
  FileDestination(std::string path, std::chrono::milliseconds deadline)
      : DescriptorDestination(deadline), path_(std::move(path)) {}

  void Open(std::string_view title) override;

 private:
  std::string path_;
};

}  // namespace kelto
