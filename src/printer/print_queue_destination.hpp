#pragma once
// "cups:QUEUE": each printout sent whole, as one raw job, to a queue of the
// print service when it ends (cups_job.hpp). Its failures come as the
// print service's own Failure, which names the queue.

#include <string>

#include "printer/printer_destination.hpp"

namespace kelto::printer {

class PrintQueueDestination : public PrinterDestination {
 public:
  PrintQueueDestination(std::string queue, std::chrono::milliseconds deadline)
      : queue_(std::move(queue)), deadline_(deadline) {}

  void Open(std::string_view title) override;
  void Write(std::string_view bytes) override { job_.append(bytes); }
  void Close() override;
  void Abandon() override { job_.clear(); }

 private:
  std::string queue_;  // "" for the print service's default destination
  std::chrono::milliseconds deadline_;
  std::string title_;
  std::string job_;
};

}  // namespace kelto::printer
