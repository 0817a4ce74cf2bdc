// Built without libcups: a cups: printer is one that is not there.

#include "printer/cups_queue.hpp"

#include "text/failure.hpp"

namespace kelto {

void PrintToCupsQueue(const std::string&, const std::string&, std::string_view, std::chrono::milliseconds) {
  throw Failure("Device unavailable", "printer output, no print service in this build");
}

}  // namespace kelto
