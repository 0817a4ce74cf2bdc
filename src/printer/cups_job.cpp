#include "printer/cups_job.hpp"

#include <array>

#include "printer/cups_plugin.hpp"
#include "printer/plugin.hpp"
#include "system/failure.hpp"

namespace kelto::printer {
namespace {

constexpr const char* kPluginName = "kelto-cups.so";

// Loaded once and kept: a process prints through one print service.
KeltoCupsPrintFunction LoadPlugin() {
  static auto print = reinterpret_cast<KeltoCupsPrintFunction>(LoadPluginFunction(kPluginName, kKeltoCupsPrintSymbol));
  return print;
}

}  // namespace

void SendCupsJob(const std::string& queue, const std::string& title, std::string_view bytes,
                 std::chrono::milliseconds timeout) {
  KeltoCupsPrintFunction print = LoadPlugin();
  if (!print) throw sys::Failure("Device unavailable", "printer output: kelto-cups.so not found");
  std::array<char, 256> message{}, operation{};
  if (print(queue.c_str(), title.c_str(), bytes.data(), bytes.size(), static_cast<long>(timeout.count()),
            message.data(), message.size(), operation.data(), operation.size()) != 0)
    throw sys::Failure(message.data(), operation.data());
}

}  // namespace kelto::printer
