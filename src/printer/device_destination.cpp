/*
 * Opens the device with no added flags; the title is ignored.
 */
#include "printer/device_destination.hpp"

namespace kelto::printer {

void DeviceDestination::Open(std::string_view) { OpenPath(0); }

}  // namespace kelto::printer
