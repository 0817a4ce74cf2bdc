#pragma once
// Printing through a queue of the system's print service (CUPS): each
// printout is one raw job, followed until the service has it printing or
// printed, so that a printer out of paper, stopped or missing is told as
// the printer messages tell it.

#include <chrono>
#include <string>
#include <string_view>

namespace kelto::printer {

// Sends bytes as one raw job titled title to queue (empty: the print
// service's default destination) and follows it for at most timeout. A job
// still waiting in a healthy queue at the end is printed as far as the
// program can tell. Throws Failure with the printer message; "Device
// unavailable" names the queue in its operation.
void PrintToCupsQueue(const std::string& queue, const std::string& title, std::string_view bytes,
                      std::chrono::milliseconds timeout);

}  // namespace kelto::printer
