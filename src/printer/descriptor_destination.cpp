/*
 * Opens a path for printing and writes to its descriptor without blocking in write: when there is
 * no room, poll waits for it up to the deadline. Write and Close use the descriptor that OpenPath,
 * or a derived class, has set before.
 */
#include "printer/descriptor_destination.hpp"

#include <cerrno>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "printer/printer_trouble.hpp"

namespace kelto::printer {

void DescriptorDestination::OpenPath(int flags) {
  fd_ = sys::UniqueDescriptor(
      ::open(target_.c_str(), flags | O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
  if (!fd_) throw PrinterTrouble::OfPath(errno, target_);
  struct stat st;
  if (::fstat(fd_.Get(), &st) == 0 && S_ISCHR(st.st_mode)) {
    // Without this the lp drivers retry for ever on a printer that is off
    // line; with it, paper out and faults come back as errors.
    int abort = 1;
    ::ioctl(fd_.Get(), LPABORT, abort);
  }
}

void DescriptorDestination::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (n > 0) {
      // A write may take only part: 4096 of 10000 bytes leaves 5904 for the next round.
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) throw PrinterTrouble::OfErrno(errno);
    pollfd p{fd_.Get(), POLLOUT, 0};
    // Each poll gets the whole deadline anew, so it limits a wait without progress, not the whole
    // printout.
    int ready = ::poll(&p, 1, static_cast<int>(deadline_.count()));
    if (ready == 0) throw PrinterTrouble(PrinterTrouble::Cause::Deadline);
    if (ready < 0 && errno != EINTR) throw PrinterTrouble::OfErrno(errno);
  }
}

void DescriptorDestination::Close() {
  // An error held back from earlier writes can first show when the descriptor is closed.
  if (fd_.Close() != 0) throw PrinterTrouble::OfErrno(errno);
}

}  // namespace kelto::printer
