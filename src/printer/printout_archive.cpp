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

[[noreturn]] void Fail(const std::string& path) { throw std::system_error(errno, std::generic_category(), path); }

std::string ReadAll(int fd, const std::string& path) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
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

}  // namespace

std::string FormatPrintout(std::string_view printout) {
  return std::string(kHeader) + std::to_string(printout.size()) + "\n" + std::string(printout);
}

std::vector<std::string> ParsePrintouts(std::string_view text, std::size_t& whole) {
  std::vector<std::string> printouts;
  whole = 0;
  for (std::string_view rest = text; rest.starts_with(kHeader);) {
    std::size_t eol = rest.find('\n');
    if (eol == std::string_view::npos) break;
    std::size_t length = 0;
    const char* first = rest.data() + kHeader.size();
    auto [end, ec] = std::from_chars(first, rest.data() + eol, length);
    if (ec != std::errc{} || end != rest.data() + eol || rest.size() - eol - 1 < length) break;
    printouts.emplace_back(rest.substr(eol + 1, length));
    rest.remove_prefix(eol + 1 + length);
    whole = text.size() - rest.size();
  }
  return printouts;
}

std::vector<std::string> PrintoutArchive::Add(std::string_view printout) {
  sys::UniqueDescriptor file(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!file) Fail(path_);
  std::size_t whole = 0;
  std::vector<std::string> printouts = ParsePrintouts(ReadAll(file.Get(), path_), whole);
  if (::ftruncate(file.Get(), static_cast<off_t>(whole)) != 0) Fail(path_);
  WriteAll(file.Get(), FormatPrintout(printout), static_cast<off_t>(whole), path_);
  if (file.Close() != 0) Fail(path_);
  printouts.emplace_back(printout);
  return printouts;
}

void PrintoutArchive::Clear() {
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) Fail(path_);
}

}  // namespace kelto::printer
