#pragma once
// A failure of an operation on a device or a file. Each carries the
// system's own message ("Device timeout", "File not found", ...) and the
// operation it happened in. The label program lets them reach its top, where
// the failure report ends the program; the database's menu loop catches them
// (its FailureRecovery); the batch commands print them.

#include <stdexcept>
#include <string>

namespace kelto::sys {

class Failure : public std::runtime_error {
 public:
  Failure(std::string message, std::string operation)
      : std::runtime_error(message), message_(std::move(message)), operation_(std::move(operation)) {}
  const std::string& Message() const { return message_; }
  const std::string& Operation() const { return operation_; }

 private:
  std::string message_;
  std::string operation_;
};

}  // namespace kelto::sys
