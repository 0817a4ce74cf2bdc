/*
 * Hands a printout to the plugin's C function and turns a non-zero result back into a
 * PrinterFailure, built from the three texts the plugin wrote. The function is looked up at the
 * first printout and shared by later ones.
 */
#include "printer/cups_job.hpp"

#include <array>

#include "printer/cups_plugin.hpp"
#include "system/plugin.hpp"
#include "printer/printer_failure.hpp"

namespace kelto::printer {
namespace {

constexpr const char* kPluginName = "kelto-cups.so";

// Loaded once and kept: a process prints through one print service.
KeltoCupsPrintFunction LoadPlugin() {
  // A null result is kept as well, so later printouts fail without another lookup.
  static auto print = sys::PluginFunction<KeltoCupsPrintFunction>(kPluginName, kKeltoCupsPrintSymbol);
  return print;
}

}  // namespace

void SendCupsJob(const std::string& queue, const std::string& title, std::string_view bytes,
                 std::chrono::milliseconds timeout) {
  KeltoCupsPrintFunction print = LoadPlugin();
  if (!print)
    throw PrinterFailure("Device unavailable", "printer output: kelto-cups.so not found", "kelto-cups.so not found");
  // Zero-filled, so a buffer left unwritten reads as an empty string.
  std::array<char, 256> message{}, operation{}, cause{};
  if (print(queue.c_str(), title.c_str(), bytes.data(), bytes.size(), static_cast<long>(timeout.count()),
            message.data(), message.size(), operation.data(), operation.size(), cause.data(), cause.size()) != 0)
    throw PrinterFailure(message.data(), operation.data(), cause.data());
}

}  // namespace kelto::printer
