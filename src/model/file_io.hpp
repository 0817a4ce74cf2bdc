#pragma once
// The system calls under the two database files. Every failure throws
// kelto::sys::Failure with the message the user is shown for its errno.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::model {

// The message for err as a file's failure ("File not found", "Disk full",
// ...: system/errno_message.hpp).
std::string FileFailureMessage(int err);
[[noreturn]] void ThrowFileFailure(int err, std::string operation);

// pwrite until all of data is written, retrying interrupted and short writes.
void WriteAt(int fd, std::string_view data, off_t offset, const char* operation);
// pread of exactly size bytes; a file that ends early is a failure.
void ReadAt(int fd, char* out, std::size_t size, off_t offset, const char* operation);

// fsync of the data directory, so that a rename or an unlink in it lasts.
void SyncDataDirectory(const char* operation);

}  // namespace kelto::model
