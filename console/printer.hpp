#pragma once
// The real printer behind "LPT1:". KELTO_PRINTER names the destination: a
// path (a device such as /dev/usb/lp0, or a file, which is appended to) or
// "|command" (each printout piped to that shell command); a name ending in
// .pdf or .png renders each printout there as label stock. Unset: the first
// of /dev/usb/lp0 and /dev/lp0 that exists. Every failure becomes a Failure
// with one of the five printer messages.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kelto {

class RenderDestination;

struct PrinterTarget {
  enum class Kind { Path, Command, Render };
  Kind kind;
  std::string value;
};

// The destination named by the variable's value (nullptr when unset);
// nothing when no printer can be found.
std::optional<PrinterTarget> ChoosePrinter(const char* setting);

// "Device unavailable", "Out of paper", "Device timeout", "Device fault" or
// "Device I/O error" for an errno value.
std::string PrinterMessage(int err);

class PrinterPort {
 public:
  // deadline: how long the printer may take no data before "Device timeout".
  explicit PrinterPort(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Open(const std::optional<PrinterTarget>& target);
  void Write(std::string_view bytes);
  void Close();  // waits for a command and judges its exit status

 private:
  [[noreturn]] void Fail(const std::string& message);
  void OpenPath(const std::string& path);
  void OpenCommand(const std::string& command);
  void WaitForCommand();
  void OpenRender(const std::string& path);

  std::chrono::milliseconds deadline_;
  int fd_ = -1;
  pid_t child_ = -1;
  // Kept for the run: a PDF holds every printout of it.
  std::unique_ptr<RenderDestination> render_;
  bool rendering_ = false;
};

}  // namespace kelto
