#include "model/journal_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "system/unique_descriptor.hpp"
#include "text/hex.hpp"

namespace kelto::model {

std::optional<std::string> ReadDataFile(const char* name, std::uint64_t limit, const char* operation) {
  sys::UniqueDescriptor file;
  try {
    file = OpenDataFile(name, O_RDONLY, operation);
  } catch (const FileFailure& failure) {
    // A names.ndx that is no file is not the one announced; the journal
    // itself must be a file.
    if (failure.Errno() != 0 || std::string_view(name) == kJournalFile) throw;
    return std::string();
  }
  if (!file) return std::nullopt;
  struct stat st {};
  if (fstat(file.Get(), &st) != 0) ThrowFileFailure(name, errno, operation);
  if (static_cast<std::uint64_t>(st.st_size) > limit) return std::string();
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  ReadAt(file.Get(), bytes.data(), bytes.size(), 0, operation, name);
  return bytes;
}

void WriteJournalFile(std::string_view text, const char* operation) {
  // O_NOFOLLOW: in a folder others may write to, a link planted under this
  // name must not turn the journal's write into one over another file.
  sys::UniqueDescriptor file = OpenDataFile(kJournalFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, operation);
  WriteAt(file.Get(), text, 0, operation, kJournalFile);
  if (fdatasync(file.Get()) != 0) ThrowFileFailure(kJournalFile, errno, operation);
  SyncDataDirectory(operation);
}

std::string JournalHex(const RecordBytes& bytes) {
  std::string text;
  text::AppendHex(text, std::string_view(bytes.data(), bytes.size()));
  return text;
}

bool FromJournalHex(std::string_view text, RecordBytes& bytes) {
  if (text.size() != 2 * kRecordSize) return false;
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    unsigned value = 0;
    if (std::sscanf(std::string(text.substr(2 * i, 2)).c_str(), "%2x", &value) != 1) return false;
    bytes[i] = static_cast<char>(value);
  }
  return true;
}

void RemoveJournalFile(const char* operation) {
  if (unlink(DataFilePath(kJournalFile).c_str()) != 0 && errno != ENOENT)
    ThrowFileFailure(kJournalFile, errno, operation);
  SyncDataDirectory(operation);
}

}  // namespace kelto::model
