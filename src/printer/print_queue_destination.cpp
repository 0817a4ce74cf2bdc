#include "printer/print_queue_destination.hpp"

#include <utility>

#include "printer/cups_job.hpp"

namespace kelto::printer {

void PrintQueueDestination::Open(std::string_view title) {
  title_ = title;
  job_.clear();
}

// libcups is loaded here, at the first printout that ends, and not before.
void PrintQueueDestination::Close() { SendCupsJob(queue_, title_, std::exchange(job_, {}), deadline_); }

}  // namespace kelto::printer
