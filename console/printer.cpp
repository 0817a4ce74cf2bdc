/*
 * Carries one printout at a time to a device or file, to a shell command's input, or to a drawn
 * PDF or PNG. ChoosePrinter turns a setting into a target, Open prepares it, Write sends the bytes
 * and Close ends the printout, which is where a command's exit status or a drawing's failure comes
 * out. Raw output shares fd_, with child_ set as well for a command, while rendering_ diverts
 * Write and Close to the drawing. Errors leave as Failure with a short printer message, and Fail
 * first releases the descriptor and the command.
 */
#include "console/printer.hpp"

#include <cctype>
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

#include "text/failure.hpp"
#if KELTO_RENDER
#include "printout/render_destination.hpp"
#else
namespace kelto {
// Built without cairo: a .pdf or .png destination cannot be drawn.
class RenderDestination {};
}  // namespace kelto
#endif

namespace kelto {
namespace {

constexpr const char* kOperation = "printer output";

bool Exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

// A destination named like a PDF or PNG file (any case) is drawn, not
// written raw.
bool IsRenderPath(std::string_view path) {
  if (path.size() < 4) return false;
  std::string end(path.substr(path.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf" || end == ".png";
}

}  // namespace

// A non-empty setting decides alone: "|lpr -h" gives the command "lpr -h", "out.PDF" is drawn, and
// other text is a path. With null or empty, the first device that exists is taken, USB before
// parallel, and nullopt means there is none.
std::optional<PrinterTarget> ChoosePrinter(const char* setting) {
  if (setting && *setting) {
    std::string_view s(setting);
    if (s.front() == '|') return PrinterTarget{PrinterTarget::Kind::Command, std::string(s.substr(1))};
    if (IsRenderPath(s)) return PrinterTarget{PrinterTarget::Kind::Render, std::string(s)};
    return PrinterTarget{PrinterTarget::Kind::Path, std::string(s)};
  }
  for (const char* dev : {"/dev/usb/lp0", "/dev/lp0"})
    if (Exists(dev)) return PrinterTarget{PrinterTarget::Kind::Path, dev};
  return std::nullopt;
}

std::string PrinterMessage(int err) {
  switch (err) {
    case ENOENT: case ENODEV: case ENXIO: return "Device unavailable";
    case ENOSPC: return "Out of paper";
    case EAGAIN: case EBUSY: case ETIMEDOUT: return "Device timeout";
    case EIO: return "Device fault";
    default: return "Device I/O error";
  }
}

PrinterPort::PrinterPort(std::chrono::milliseconds deadline) : deadline_(deadline) {}

// A port destroyed before Close stops its command and reaps it, so no zombie stays behind.
PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
  if (child_ > 0) {
    ::kill(child_, SIGTERM);
    ::waitpid(child_, nullptr, 0);
  }
}

// Never returns. The test on child_ matters, because kill with -1 would signal every process the
// user may signal.
void PrinterPort::Fail(const std::string& message) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    ::kill(child_, SIGTERM);
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
  }
  throw Failure(message, kOperation);
}

void PrinterPort::Open(const std::optional<PrinterTarget>& target) {
  if (!target) Fail("Device unavailable");
  if (target->kind == PrinterTarget::Kind::Command) OpenCommand(target->value);
  else if (target->kind == PrinterTarget::Kind::Render) OpenRender(target->value);
  else OpenPath(target->value);
}

void PrinterPort::OpenPath(const std::string& path) {
  // A plain file is created and appended to; a device is never created.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (!path.starts_with("/dev/")) flags |= O_CREAT;
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) Fail(PrinterMessage(errno));
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode)) {
    // Without this the lp drivers retry for ever on a printer that is off
    // line; with it, paper out and faults come back as errors.
    int abort = 1;
    ::ioctl(fd_, LPABORT, abort);
  }
}

void PrinterPort::OpenCommand(const std::string& command) {
  // Close-on-exec keeps the command from holding the write end itself, which would deny it end of
  // input when Close closes ours. The dup2 copies below lose that flag and survive the exec.
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) Fail(PrinterMessage(errno));
  pid_t pid = ::fork();
  if (pid < 0) {
    // Kept before the closes, which may overwrite errno.
    int err = errno;
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    Fail(PrinterMessage(err));
  }
  if (pid == 0) {
    // The command must not draw on our screen: its output goes nowhere.
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(pipefd[0], 0);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // Ignored signals stay ignored across exec, so the command is given the default actions.
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipefd[0]);
  fd_ = pipefd[1];
  child_ = pid;
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// A file that cannot be written is the printer's failure, told by its errno.
void PrinterPort::OpenRender(const std::string& path) {
#if KELTO_RENDER
  // The same path keeps its RenderDestination from one printout to the next; another path replaces
  // it.
  if (!render_ || render_->Path() != path) render_ = std::make_unique<RenderDestination>(path);
  try {
    render_->Open();
  } catch (const std::system_error& e) {
    Fail(PrinterMessage(e.code().value()));
  }
  rendering_ = true;
#else
  (void)path;
  Fail("Device unavailable");
#endif
}

void PrinterPort::Write(std::string_view bytes) {
#if KELTO_RENDER
  if (rendering_) return render_->Write(bytes);
#endif
  // The descriptor is non-blocking, so a write may take only part of the bytes and the rest goes
  // round again. When nothing is accepted, poll waits up to the deadline, which starts anew at
  // each wait and so limits a stall, not the whole printout.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      // A command that stopped reading has failed; so has any other error.
      Fail(errno == EPIPE ? "Device I/O error" : PrinterMessage(errno));
    }
    pollfd p{fd_, POLLOUT, 0};
    int ready = ::poll(&p, 1, static_cast<int>(deadline_.count()));
    if (ready == 0) Fail("Device timeout");
    if (ready < 0 && errno != EINTR) Fail(PrinterMessage(errno));
  }
}

void PrinterPort::WaitForCommand() {
  auto until = std::chrono::steady_clock::now() + deadline_;
  int status = 0;
  for (;;) {
    // Polled every 5 ms instead of blocking, so that a command that never ends runs into the
    // deadline and is stopped by Fail.
    pid_t r = ::waitpid(child_, &status, WNOHANG);
    if (r == child_) break;
    if (r < 0 && errno != EINTR) {
      child_ = -1;
      throw Failure("Device I/O error", kOperation);
    }
    if (std::chrono::steady_clock::now() > until) Fail("Device timeout");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  child_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Failure("Device I/O error", kOperation);
}

void PrinterPort::Close() {
#if KELTO_RENDER
  // Cleared before the drawing is closed, so a failure there still leaves the port out of
  // rendering mode.
  if (std::exchange(rendering_, false)) {
    try {
      render_->Close();
    } catch (const std::system_error& e) {
      Fail(PrinterMessage(e.code().value()));
    } catch (const std::exception&) {
      Fail("Device I/O error");
    }
    return;
  }
#endif
  if (fd_ >= 0) {
    int r = ::close(fd_);
    int err = errno;
    fd_ = -1;
    // With a command, its exit status decides instead of the close result.
    if (r != 0 && child_ <= 0) throw Failure(PrinterMessage(err), kOperation);
  }
  if (child_ > 0) WaitForCommand();
}

}  // namespace kelto
