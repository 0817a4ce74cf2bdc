/*
 * Finds the message for a failed call in a table with one row for each errno and one column for
 * each use. An errno without a row, or with a null cell in the use's column, gets that use's
 * fallback, so the lookup has a text for whatever number it is given.
 */
#include "system/errno_message.hpp"

#include <algorithm>
#include <array>
#include <cerrno>

namespace kelto::sys {
namespace {

// Must equal the number of ErrnoUse's enumerators, whose values index the columns unchecked.
constexpr std::size_t kUses = 3;

// One errno's message for each use, in the order of ErrnoUse; nullptr: the
// use's fallback.
struct Row {
  int err;
  std::array<const char*, kUses> message;
};

constexpr std::array<const char*, kUses> kFallback{"Device I/O error", "Device I/O error", "Path/File access error"};

// Columns: File, Printer, ProgramStart.
constexpr Row kRows[] = {
    {ENOENT, {"File not found", "Device unavailable", "File not found"}},
    {ENOTDIR, {nullptr, nullptr, "File not found"}},
    {EACCES, {"Permission denied", nullptr, nullptr}},
    {EPERM, {"Permission denied", nullptr, nullptr}},
    {EROFS, {"Permission denied", nullptr, nullptr}},
    {ENOSPC, {"Disk full", "Out of paper", nullptr}},
    {EDQUOT, {"Disk full", nullptr, nullptr}},
    {EFBIG, {"Disk full", nullptr, nullptr}},  // past the file size limit
    {EMFILE, {"Too many files", nullptr, "Too many files"}},
    {ENFILE, {"Too many files", nullptr, "Too many files"}},
    {ENODEV, {nullptr, "Device unavailable", nullptr}},
    {ENXIO, {nullptr, "Device unavailable", nullptr}},
    {EAGAIN, {nullptr, "Device timeout", nullptr}},
    {EBUSY, {nullptr, "Device timeout", nullptr}},
    {ETIMEDOUT, {nullptr, "Device timeout", nullptr}},
    {EIO, {nullptr, "Device fault", nullptr}},
    {ENAMETOOLONG, {nullptr, nullptr, "Bad file name"}},
    {ELOOP, {nullptr, nullptr, "Bad file name"}},
    {ENOEXEC, {nullptr, nullptr, "Bad file name"}},
};

}  // namespace

std::string ErrnoMessage(ErrnoUse use, int err) {
  const auto column = static_cast<std::size_t>(use);
  const Row* row = std::find_if(std::begin(kRows), std::end(kRows), [err](const Row& r) { return r.err == err; });
  // ENOTDIR has a row, yet its Printer cell is null, so a printer gets "Device I/O error" while a
  // program start gets "File not found".
  if (row != std::end(kRows) && row->message[column]) return row->message[column];
  return kFallback[column];
}

}  // namespace kelto::sys
