#pragma once
// The system calls under the two database files. Every failure throws
// kelto::sys::Failure with the message the user is shown for its errno.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "model/names_file.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

// A Failure of one file of the data directory, which it names: the batch
// commands tell the file with the cause, the screens the cause alone.
class FileFailure : public sys::Failure {
 public:
  FileFailure(std::string file, int err, std::string message, std::string operation)
      : Failure(std::move(message), std::move(operation)), file_(std::move(file)), err_(err) {}
  const std::string& File() const { return file_; }
  // The errno of the call that failed; 0 for a file refused as it is.
  int Errno() const { return err_; }

 private:
  std::string file_;
  int err_;
};

// The file a failure concerns: its FileFailure's, else names.dat, as for
// every record operation's.
std::string FailedFile(const sys::Failure& failure);
// The failure with its file: "names.ndx: Disk full"; a message that starts
// with the file's name is whole as it is.
std::string FailureText(const sys::Failure& failure);

// The message for err as a file's failure ("File not found", "Disk full",
// ...: system/errno_message.hpp).
std::string FileFailureMessage(int err);
[[noreturn]] void ThrowFileFailure(int err, std::string operation);
// The same as a FileFailure of file (a name in the data directory).
[[noreturn]] void ThrowFileFailure(const char* file, int err, std::string operation);
// "<file> is not a regular file": what every program says of a data file
// that is a FIFO, a device, a directory or a link where only a file of its
// own may be.
[[noreturn]] void ThrowNotRegular(const char* file, std::string operation);

// file of the data directory opened with flags (and mode, when they
// create it) without ever waiting: O_NONBLOCK, so that a FIFO or a device
// in its place cannot hold up the program, taken off again once the file is
// known to be regular. Anything but a regular file is refused
// (ThrowNotRegular); a missing file without O_CREAT gives an empty
// descriptor; any other failure throws its FileFailure.
// ThrowNotRegular when file is there and is not (through its links) a
// regular file: for a program that does not open it, so that every program
// judges the side files alike.
void RefuseUnlessRegular(const char* file, const char* operation);
sys::UniqueDescriptor OpenDataFile(const char* file, int flags, const char* operation, mode_t mode = 0666);

// pwrite until all of data is written, retrying interrupted and short
// writes; a failure is file's.
void WriteAt(int fd, std::string_view data, off_t offset, const char* operation, const char* file = kNamesFile);
// pread of exactly size bytes; a file that ends early is a failure.
void ReadAt(int fd, char* out, std::size_t size, off_t offset, const char* operation, const char* file = kNamesFile);

// fsync of the data directory, so that a rename or an unlink in it lasts;
// a failure is the directory's.
void SyncDataDirectory(const char* operation);

}  // namespace kelto::model
