// Every errno the three uses name, with the message each use gives it, and
// every other errno read as each use's fallback.

#include "system/errno_message.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace kelto::test {
namespace {

// One errno and the text expected for it from each of the three uses.
struct Case {
  int err;
  const char* file;
  const char* printer;
  const char* programStart;
};

// The fallbacks: kIo for files and printers, kAccess for a program start. In the table below they
// mark a use that has no message of its own for that errno.
constexpr const char* kIo = "Device I/O error";
constexpr const char* kAccess = "Path/File access error";

// On Linux EAGAIN and EWOULDBLOCK are the same number, so their rows must agree in every column.
// An errno given its own message in any use needs a row here, or the fallback test below fails on
// it.
constexpr Case kNamed[] = {
    {ENOENT, "File not found", "Device unavailable", "File not found"},
    {ENOTDIR, kIo, kIo, "File not found"},
    {EACCES, "Permission denied", kIo, kAccess},
    {EPERM, "Permission denied", kIo, kAccess},
    {EROFS, "Permission denied", kIo, kAccess},
    {ENOSPC, "Disk full", "Out of paper", kAccess},
    {EDQUOT, "Disk full", kIo, kAccess},
    {EFBIG, "Disk full", kIo, kAccess},
    {EMFILE, "Too many files", kIo, "Too many files"},
    {ENFILE, "Too many files", kIo, "Too many files"},
    {ENODEV, kIo, "Device unavailable", kAccess},
    {ENXIO, kIo, "Device unavailable", kAccess},
    {EAGAIN, kIo, "Device timeout", kAccess},
    {EWOULDBLOCK, kIo, "Device timeout", kAccess},
    {EBUSY, kIo, "Device timeout", kAccess},
    {ETIMEDOUT, kIo, "Device timeout", kAccess},
    {EIO, kIo, "Device fault", kAccess},
    {ENAMETOOLONG, kIo, kIo, "Bad file name"},
    {ELOOP, kIo, kIo, "Bad file name"},
    {ENOEXEC, kIo, kIo, "Bad file name"},
};

// The trace adds the errno to a failure, which would otherwise show just the two texts.
void ExpectMessages(const Case& c) {
  SCOPED_TRACE("errno " + std::to_string(c.err));
  EXPECT_EQ(sys::ErrnoMessage(sys::ErrnoUse::File, c.err), c.file);
  EXPECT_EQ(sys::ErrnoMessage(sys::ErrnoUse::Printer, c.err), c.printer);
  EXPECT_EQ(sys::ErrnoMessage(sys::ErrnoUse::ProgramStart, c.err), c.programStart);
}

TEST(ErrnoMessage, EachUseNamesItsOwnErrnos) {
  for (const Case& c : kNamed) ExpectMessages(c);
}

TEST(ErrnoMessage, EveryOtherErrnoIsEachUsesFallback) {
  // Skips the errnos of the table, so the two tests together cover the range from -1 to 200.
  auto named = [](int err) {
    return std::any_of(std::begin(kNamed), std::end(kNamed), [err](const Case& c) { return c.err == err; });
  };
  // Past the highest errno, and the values no call sets.
  for (int err = -1; err <= 200; ++err)
    if (!named(err)) ExpectMessages({err, kIo, kIo, kAccess});
  // 1 << 20 is 1048576, far outside that range, so a lookup that uses the errno as an index would
  // show up here.
  ExpectMessages({1 << 20, kIo, kIo, kAccess});
}

}  // namespace
}  // namespace kelto::test
