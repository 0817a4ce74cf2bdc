#pragma once
// A file replaced whole, never left cut: what is written goes to a new file
// in the same directory, which Commit renames over the old one. A kill, a
// full disk or any failure before that leaves the old file as it was.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "system/unique_descriptor.hpp"

namespace kelto::sys {

// What a symbolic link at the path is: the name replaced (a file of the
// program's own, where a link someone placed must not steer the write), or
// the way to the file replaced, the link kept (as a shell's > and cp do).
enum class AtLink { ReplaceLink, Follow };

class ReplacedFile {
 public:
  // The new file for path. It has no name until Commit where the file
  // system allows (a kill leaves nothing behind), else a fresh one made with
  // O_EXCL beside path (never a link or a file someone placed there). Its
  // permissions: mode, or without one the old file's, or for a new file
  // those a plain create gives (0666 less the umask). Where the name
  // (its links followed) is a device, a pipe or a socket, the bytes are
  // written to it as they come and nothing is replaced. Failures here and
  // below throw std::system_error with the errno and path.
  ReplacedFile(const std::string& path, AtLink link, std::optional<mode_t> mode = std::nullopt);
  // Not committed: the new file goes, the old one stays.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  int Descriptor() const { return file_.Get(); }
  // All of bytes, retrying short and interrupted writes.
  void Write(std::string_view bytes);
  // Closes the new file and puts it in place of the old one; the rename is
  // not flushed to disk.
  void Commit();

 private:
  [[noreturn]] void Fail(int err) const;
  void OpenNamed();
  void GiveName();

  std::string path_;    // as the caller named it, for messages
  std::string target_;  // the file replaced: path_, or where its links lead
  std::string temp_;    // the new file's name; empty while it has none
  UniqueDescriptor file_;
  bool direct_ = false;  // written straight to a device or pipe
};

}  // namespace kelto::sys
