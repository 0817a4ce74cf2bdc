/*
 * Keeps printouts one after another in a single file, each as a header line with its length and
 * then its bytes. Add works under a lock: it reads and parses the whole file, cuts it after the
 * last complete record and writes the new one there. A lock already in held_ is used and kept;
 * otherwise Add takes one through Hold and releases it by closing.
 */
#include "printer/printout_archive.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "system/unique_descriptor.hpp"

namespace kelto::printer {
namespace {

constexpr std::string_view kHeader = "printout ";

// Reads errno, so nothing that may change it can come between the failed call and this.
[[noreturn]] void Fail(const std::string& path) { throw std::system_error(errno, std::generic_category(), path); }

std::string ReadAll(int fd, const std::string& path) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path);
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

void WriteAll(int fd, std::string_view bytes, off_t at, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string FormatPrintout(std::string_view printout) {
  // "abc" becomes "printout 3\nabc"; the length lets a printout hold newlines or even header text.
  return std::string(kHeader) + std::to_string(printout.size()) + "\n" + std::string(printout);
}

// whole becomes the byte count of the complete records: "printout 3\nabcprintout 9\nxy" gives one
// printout and 14.
std::vector<std::string> ParsePrintouts(std::string_view text, std::size_t& whole) {
  std::vector<std::string> printouts;
  whole = 0;
  for (std::string_view rest = text; rest.starts_with(kHeader);) {
    std::size_t eol = rest.find('\n');
    if (eol == std::string_view::npos) break;
    std::size_t length = 0;
    const char* first = rest.data() + kHeader.size();
    auto [end, ec] = std::from_chars(first, rest.data() + eol, length);
    // Subtracting instead of adding the length keeps a huge one from overflowing.
    if (ec != std::errc{} || end != rest.data() + eol || rest.size() - eol - 1 < length) break;
    printouts.emplace_back(rest.substr(eol + 1, length));
    rest.remove_prefix(eol + 1 + length);
    whole = text.size() - rest.size();
  }
  return printouts;
}

// A file removed (or replaced) while this one waited for its lock is no
// longer the archive: the lock is taken again on the one the name has now.
void PrintoutArchive::Hold() {
  for (;;) {
    sys::UniqueDescriptor file(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!file) Fail(path_);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // The lock belongs to this open file, so it also shuts out other opens within the same
    // process.
    while (::fcntl(file.Get(), F_OFD_SETLKW, &whole) != 0)
      if (errno != EINTR) Fail(path_);
    struct stat opened, named;
    if (::fstat(file.Get(), &opened) != 0) Fail(path_);
    const bool stillNamed = ::stat(path_.c_str(), &named) == 0;
    if (!stillNamed && errno != ENOENT) Fail(path_);
    if (stillNamed && SameFile(opened, named)) {
      held_ = std::move(file);
      return;
    }
  }
}

std::vector<std::string> PrintoutArchive::Add(std::string_view printout) {
  // Another Hold would wait forever on this object's own lock.
  const bool alreadyHeld = static_cast<bool>(held_);
  if (!alreadyHeld) Hold();
  std::size_t whole = 0;
  std::vector<std::string> printouts = ParsePrintouts(ReadAll(held_.Get(), path_), whole);
  // Otherwise the rest of a longer torn record could remain behind the new one.
  if (::ftruncate(held_.Get(), static_cast<off_t>(whole)) != 0) Fail(path_);
  WriteAll(held_.Get(), FormatPrintout(printout), static_cast<off_t>(whole), path_);
  if (!alreadyHeld && held_.Close() != 0) Fail(path_);
  printouts.emplace_back(printout);
  return printouts;
}

void PrintoutArchive::Clear() {
  // A held file is emptied, not unlinked, so the name stays on the locked file.
  if (held_) {
    if (::ftruncate(held_.Get(), 0) != 0) Fail(path_);
  } else if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    Fail(path_);
  }
}

}  // namespace kelto::printer
