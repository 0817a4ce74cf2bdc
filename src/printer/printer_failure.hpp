#pragma once
// A printer failure as the programs report it: one of the printer messages
// ("Device unavailable", ...) and its operation, as every Failure has, and
// the cause with its fix where the destination knows them ("no queue
// 'nosuch'"), so that row 25 and the batch commands can say more than the
// bare message.

#include <string>
#include <string_view>

#include "system/failure.hpp"

namespace kelto::printer {

class PrinterFailure : public sys::Failure {
 public:
  PrinterFailure(std::string message, std::string operation, std::string cause)
      : sys::Failure(std::move(message), std::move(operation)), cause_(std::move(cause)) {}

  const std::string& Cause() const { return cause_; }
  // "MESSAGE: CAUSE" (the bare message without a cause), cut to width.
  std::string Notice(std::size_t width) const {
    std::string notice = cause_.empty() ? Message() : Message() + ": " + cause_;
    if (notice.size() > width) notice.resize(width);
    return notice;
  }

 private:
  std::string cause_;
};

}  // namespace kelto::printer
