// kelto-cups.so: the print-service client behind the plugin's one function.

#include "printer/cups_plugin.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "printer/cups_queue.hpp"
#include "printer/printer_failure.hpp"

namespace {

// Cuts the text to fit: 300 characters into a buffer of 256 become 255 and the NUL. A size of zero
// must return early, as size - 1 would wrap round to a huge count.
void CopyOut(const std::string& text, char* buffer, std::size_t size) {
  if (size == 0) return;
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

// Standard exceptions end here as a result of 1, for the caller reads only the number and the
// buffers. On success the buffers stay untouched.
extern "C" __attribute__((visibility("default"))) int kelto_cups_print(
    const char* queue, const char* title, const char* bytes, std::size_t size, long timeoutMs, char* message,
    std::size_t messageSize, char* operation, std::size_t operationSize, char* cause, std::size_t causeSize) {
  try {
    kelto::printer::PrintToCupsQueue(queue, title, std::string_view(bytes, size), std::chrono::milliseconds(timeoutMs));
    return 0;
  } catch (const kelto::printer::PrinterFailure& f) {
    CopyOut(f.Message(), message, messageSize);
    CopyOut(f.Operation(), operation, operationSize);
    CopyOut(f.Cause(), cause, causeSize);
  } catch (const std::exception&) {
    // Such an exception, a failed allocation for instance, has no printer message of its own, so
    // it is told as a general I/O error.
    CopyOut("Device I/O error", message, messageSize);
    CopyOut("printer output", operation, operationSize);
    CopyOut("", cause, causeSize);
  }
  return 1;
}
