#include "printer/printer_trouble.hpp"

#include <cerrno>
#include <string_view>

namespace kelto::printer {
namespace {

// How an open that failed is told for its path: before it, or after it.
struct PathWords {
  int err;
  std::string_view before;
  std::string_view after;
};

constexpr PathWords kPathWords[] = {
    {EISDIR, "", " is a directory"},
    {ENOENT, "", " not found"},
    {ENOTDIR, "", " not found"},
    {EACCES, "no permission to write ", ""},
    {EPERM, "no permission to write ", ""},
    {EROFS, "", " is read-only"},
    {ENXIO, "no printer behind ", ""},
    {ENODEV, "no printer behind ", ""},
};

}  // namespace

PrinterTrouble PrinterTrouble::OfPath(int err, const std::string& path) {
  for (const PathWords& words : kPathWords)
    if (words.err == err)
      return PrinterTrouble(Cause::Errno, err, std::string(words.before) + path + std::string(words.after));
  return PrinterTrouble(Cause::Errno, err, {});
}

}  // namespace kelto::printer
