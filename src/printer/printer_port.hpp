#pragma once
// The printer port: one printout at a time to the destination ChoosePrinter
// found (printer_target.hpp). Every failure becomes a Failure with one of the
// five printer messages.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printer/printer_target.hpp"
#include "system/child_process.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto {

class RenderDestination;

class PrinterPort {
 public:
  // deadline: how long the printer may take no data before "Device timeout".
  explicit PrinterPort(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // title names the printout where the destination keeps one (a print
  // queue's job): the program and the job, "keltoprn standard label".
  void Open(const std::optional<PrinterTarget>& target, std::string_view title = {});
  void Write(std::string_view bytes);
  void Close();  // waits for a command and judges its exit status

 private:
  [[noreturn]] void Fail(const std::string& message);
  void OpenPath(const std::string& path);
  void OpenCommand(const std::string& command);
  void WaitForCommand();
  std::string CommandGoneMessage();
  // The command's exit status, or nothing when it has none by then.
  std::optional<int> CommandStatusBy(std::chrono::steady_clock::time_point until);
  void OpenRender(const std::string& path);
  void CloseRender();
  void CloseCupsJob();

  std::chrono::milliseconds deadline_;
  // The command goes after its pipe is closed, as it then sees its input end.
  ChildProcess child_;
  UniqueDescriptor fd_;
  // Kept for the run: a PDF holds every printout of it.
  std::unique_ptr<RenderDestination> render_;
  bool rendering_ = false;
  // A print queue takes the printout whole, as one job, when it ends.
  std::optional<std::string> cupsQueue_;
  std::string cupsTitle_;
  std::string cupsJob_;
};

}  // namespace kelto
