#pragma once
// A printout for a cups: printer, sent through the plugin kelto-cups.so
// (cups_plugin.hpp), which is looked for beside the running program and
// then in ../lib/kelto from it, as it is installed.

#include <chrono>
#include <string>
#include <string_view>

namespace kelto::printer {

// As PrintToCupsQueue: throws PrinterFailure with the printer message. A plugin
// that cannot be loaded is a printer that is not there: "Device
// unavailable".
void SendCupsJob(const std::string& queue, const std::string& title, std::string_view bytes,
                 std::chrono::milliseconds timeout);

}  // namespace kelto::printer
