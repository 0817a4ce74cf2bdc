/*
 * Decides from the setting's text which kind of printer is meant, and looks for two device paths
 * when the setting is null or empty. The tests run in order and the first match wins: "|cat >
 * a.pdf" is a command and "cups:a.pdf" a queue, though both end in .pdf.
 */
#include "printer/printer_target.hpp"

#include <string_view>
#include <sys/stat.h>

#include "system/errno_message.hpp"
#include "text/ascii.hpp"

namespace kelto::printer {
namespace {

constexpr std::string_view kCupsPrefix = "cups:";

bool Exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

// A destination named like a PDF or PNG file (any case) is drawn, not
// written raw.
bool IsRenderPath(std::string_view path) {
  // Without this, size() - 4 would wrap round and substr would throw.
  if (path.size() < 4) return false;
  const std::string end = text::AsciiLower(path.substr(path.size() - 4));
  return end == ".pdf" || end == ".png";
}

}  // namespace

std::optional<PrinterTarget> ChoosePrinter(const char* setting) {
  if (setting && *setting) {
    std::string_view s(setting);
    if (s.front() == '|') return PrinterTarget{PrinterTarget::Kind::Command, std::string(s.substr(1))};
    if (s.starts_with(kCupsPrefix))
      return PrinterTarget{PrinterTarget::Kind::Cups, std::string(s.substr(kCupsPrefix.size()))};
    if (IsRenderPath(s)) return PrinterTarget{PrinterTarget::Kind::Render, std::string(s)};
    return PrinterTarget{PrinterTarget::Kind::Path, std::string(s)};
  }
  // Only these paths are checked for existence; a named one is returned unchecked.
  for (const char* dev : {"/dev/usb/lp0", "/dev/lp0"})
    if (Exists(dev)) return PrinterTarget{PrinterTarget::Kind::Path, dev};
  return std::nullopt;
}

std::string PrinterMessage(int err) { return sys::ErrnoMessage(sys::ErrnoUse::Printer, err); }

}  // namespace kelto::printer
