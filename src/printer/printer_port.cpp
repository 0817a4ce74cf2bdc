#include "printer/printer_port.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#include "printer/cups_job.hpp"
#include "printer/render_destination.hpp"
#include "printout/sheets/label_templates.hpp"
#include "system/failure.hpp"

namespace kelto {
namespace {

constexpr const char* kOperation = "printer output";
// With no printer named and none found, the report says how to name one.
constexpr const char* kNoneFound = "printer output: none found; set KELTO_PRINTER";

// A command that failed: 127, the shell found no such command, is a printer
// that is not there.
const char* FailedCommandMessage(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Device unavailable" : "Device I/O error";
}

}  // namespace

PrinterPort::PrinterPort(std::chrono::milliseconds deadline) : deadline_(deadline) {}

PrinterPort::~PrinterPort() = default;

void PrinterPort::Fail(const std::string& message) {
  fd_.Reset();
  cupsQueue_.reset();
  child_.Terminate();
  throw Failure(message, kOperation);
}

void PrinterPort::Open(const std::optional<PrinterTarget>& target, std::string_view title) {
  if (!target) throw Failure("Device unavailable", kNoneFound);
  if (target->kind == PrinterTarget::Kind::Cups) {
    cupsQueue_ = target->value;
    cupsTitle_ = title;
    cupsJob_.clear();
  } else if (target->kind == PrinterTarget::Kind::Command) OpenCommand(target->value);
  else if (target->kind == PrinterTarget::Kind::Render) OpenRender(target->value);
  else OpenPath(target->value);
}

void PrinterPort::OpenPath(const std::string& path) {
  // A plain file is created and appended to; a device is never created.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (!path.starts_with("/dev/")) flags |= O_CREAT;
  fd_ = UniqueDescriptor(::open(path.c_str(), flags, 0644));
  if (!fd_) Fail(PrinterMessage(errno));
  struct stat st;
  if (::fstat(fd_.Get(), &st) == 0 && S_ISCHR(st.st_mode)) {
    // Without this the lp drivers retry for ever on a printer that is off
    // line; with it, paper out and faults come back as errors.
    int abort = 1;
    ::ioctl(fd_.Get(), LPABORT, abort);
  }
}

void PrinterPort::OpenCommand(const std::string& command) {
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) Fail(PrinterMessage(errno));
  UniqueDescriptor input(pipefd[0]);
  fd_ = UniqueDescriptor(pipefd[1]);
  try {
    // The command must not draw on our screen: its output goes nowhere. A
    // shell that cannot start ends with 127, which its close reports.
    child_ = Spawn({.program = "/bin/sh",
                    .args = {"sh", "-c", command},
                    .input = input.Get(),
                    .quiet = true,
                    .defaultSignals = {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP},
                    // so a timeout ends the shell and whatever it started
                    .ownGroup = true})
                 .child;
  } catch (const std::system_error& e) {
    Fail(PrinterMessage(e.code().value()));
  }
  ::fcntl(fd_.Get(), F_SETFL, ::fcntl(fd_.Get(), F_GETFL) | O_NONBLOCK);
}

// A file that cannot be written is the printer's failure, told by its errno;
// a layout that cannot be had (the programs tell why before they start) a
// printer that is not there.
void PrinterPort::OpenRender(const std::string& path) {
  try {
    if (!render_ || render_->Path() != path) render_ = std::make_unique<RenderDestination>(path);
  } catch (const LayoutError&) {
    Fail("Device unavailable");
  }
  try {
    render_->Open();
  } catch (const std::system_error& e) {
    Fail(PrinterMessage(e.code().value()));
  }
  rendering_ = true;
}

void PrinterPort::Write(std::string_view bytes) {
  if (rendering_) return render_->Write(bytes);
  if (cupsQueue_) {
    cupsJob_.append(bytes);
    return;
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) Fail(errno == EPIPE ? CommandGoneMessage() : PrinterMessage(errno));
    pollfd p{fd_.Get(), POLLOUT, 0};
    int ready = ::poll(&p, 1, static_cast<int>(deadline_.count()));
    if (ready == 0) Fail("Device timeout");
    if (ready < 0 && errno != EINTR) Fail(PrinterMessage(errno));
  }
}

// A command that stopped reading has failed. It closed its input as it
// ended, so its status, which tells how, follows at once.
std::string PrinterPort::CommandGoneMessage() {
  try {
    std::optional<int> status = CommandStatusBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    return status ? FailedCommandMessage(*status) : "Device I/O error";
  } catch (const std::system_error&) {
    return "Device I/O error";
  }
}

std::optional<int> PrinterPort::CommandStatusBy(std::chrono::steady_clock::time_point until) {
  for (;;) {
    if (std::optional<int> status = child_.TryWait()) return status;
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void PrinterPort::WaitForCommand() {
  std::optional<int> status;
  try {
    status = CommandStatusBy(std::chrono::steady_clock::now() + deadline_);
  } catch (const std::system_error&) {
    throw Failure("Device I/O error", kOperation);
  }
  if (!status) Fail("Device timeout");
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) throw Failure(FailedCommandMessage(*status), kOperation);
}

void PrinterPort::CloseRender() {
  try {
    render_->Close();
  } catch (const std::system_error& e) {
    Fail(PrinterMessage(e.code().value()));
  } catch (const std::exception&) {
    Fail("Device I/O error");
  }
}

void PrinterPort::CloseCupsJob() {
  std::string queue = *std::exchange(cupsQueue_, std::nullopt);
  SendCupsJob(queue, cupsTitle_, std::exchange(cupsJob_, {}), deadline_);
}

void PrinterPort::Close() {
  if (std::exchange(rendering_, false)) return CloseRender();
  if (cupsQueue_) return CloseCupsJob();
  if (fd_) {
    int r = fd_.Close();
    int err = errno;
    if (r != 0 && !child_) throw Failure(PrinterMessage(err), kOperation);
  }
  if (child_) WaitForCommand();
}

}  // namespace kelto
