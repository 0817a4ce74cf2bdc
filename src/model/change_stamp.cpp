#include "model/change_stamp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/index_file.hpp"
#include "model/names_file.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {

namespace {

// The counter has a fixed width, so each count is written over the last in
// one write and the file never holds a mix of two counts' lengths.
constexpr int kCounterDigits = 20;

// stat of a file in the data directory; false when it does not exist.
bool StatFile(const char* name, struct stat& st) {
  if (stat(DataFilePath(name).c_str(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowFileFailure(name, errno, "ReadChangeStamp");
}

std::string ReadCounter() {
  sys::UniqueDescriptor file = OpenDataFile(kChangeFile, O_RDONLY, "ReadChangeStamp");
  if (!file) return {};
  char bytes[kCounterDigits + 2];
  ssize_t done;
  while ((done = pread(file.Get(), bytes, sizeof bytes, 0)) < 0)
    if (errno != EINTR) ThrowFileFailure(kChangeFile, errno, "ReadChangeStamp");
  return std::string(bytes, static_cast<std::size_t>(done));
}

auto Times(const timespec& t) { return std::tie(t.tv_sec, t.tv_nsec); }

}  // namespace

bool ChangeStamp::SameIndexFile(const ChangeStamp& other) const {
  return IndexThere == other.IndexThere && IndexDevice == other.IndexDevice && IndexInode == other.IndexInode &&
         IndexSize == other.IndexSize && Times(IndexModified) == Times(other.IndexModified) &&
         Times(IndexChanged) == Times(other.IndexChanged);
}

bool ChangeStamp::operator==(const ChangeStamp& other) const {
  return Counter == other.Counter && SameIndexFile(other) && NamesSize == other.NamesSize &&
         Times(NamesModified) == Times(other.NamesModified);
}

ChangeStamp ReadChangeStamp() {
  ChangeStamp stamp;
  stamp.Counter = ReadCounter();
  struct stat st {};
  if (StatFile(kIndexFile, st)) {
    stamp.IndexThere = true;
    stamp.IndexDevice = st.st_dev;
    stamp.IndexInode = st.st_ino;
    stamp.IndexSize = st.st_size;
    stamp.IndexModified = st.st_mtim;
    stamp.IndexChanged = st.st_ctim;
  }
  if (StatFile(kNamesFile, st)) {
    stamp.NamesSize = st.st_size;
    stamp.NamesModified = st.st_mtim;
  }
  return stamp;
}

void CountChange() {
  std::uint64_t count = 0;
  const std::string old = ReadCounter();
  std::from_chars(old.data(), old.data() + old.size(), count);  // unreadable: 0
  char text[kCounterDigits + 2];
  std::snprintf(text, sizeof text, "%0*llu\n", kCounterDigits, static_cast<unsigned long long>(count + 1));
  // O_NOFOLLOW: a link planted under this name in a shared folder must not
  // carry the counter into another file.
  sys::UniqueDescriptor file;
  try {
    file = OpenDataFile(kChangeFile, O_WRONLY | O_CREAT | O_NOFOLLOW, "CountChange");
  } catch (const FileFailure& failure) {
    // A folder this user may not write to: no counter can be kept there,
    // and the times of names.dat in the stamp have to tell instead.
    if (failure.Errno() == EACCES || failure.Errno() == EPERM || failure.Errno() == EROFS) return;
    throw;
  }
  WriteAt(file.Get(), std::string_view(text, kCounterDigits + 1), 0, "CountChange", kChangeFile);
}

}  // namespace kelto::model
