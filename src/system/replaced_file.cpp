#include "system/replaced_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace kelto::sys {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the links at path lead: the first name that is no link (it may not
// exist yet, as a shell's > creates the file a dangling link names).
std::string FollowLinks(const std::string& path) {
  std::string at = path;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string to(static_cast<std::size_t>(st.st_size) + 1, '\0');
    ssize_t length = readlink(at.c_str(), to.data(), to.size());
    if (length < 0) throw std::system_error(errno, std::generic_category(), path);
    to.resize(static_cast<std::size_t>(length));
    at = to.starts_with('/') ? to : DirectoryOf(at) + "/" + to;
  }
  throw std::system_error(ELOOP, std::generic_category(), path);
}

// Reading the umask sets it: it is put back at once.
mode_t CreateMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A device, a pipe or a socket at the name is where the bytes go, not a
// file to replace: renaming over /dev/null would put a plain file there.
bool IsPassage(const std::string& target) {
  struct stat st;
  return stat(target.c_str(), &st) == 0 &&
         (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

std::optional<mode_t> OldMode(const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) != 0) return std::nullopt;
  return st.st_mode & 07777;
}

// Six letters for a name no one is likely to hold; a clash is tried again.
std::string FreshName(const std::string& target, unsigned attempt) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  seed ^= static_cast<unsigned long long>(getpid()) << 32 ^ attempt * 0x9e3779b97f4a7c15ULL;
  std::string name = target + ".";
  for (int i = 0; i < 6; ++i, seed /= sizeof kLetters - 1) name += kLetters[seed % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

ReplacedFile::ReplacedFile(const std::string& path, AtLink link, std::optional<mode_t> mode)
    : path_(path), target_(link == AtLink::Follow ? FollowLinks(path) : path) {
  if (link == AtLink::Follow && IsPassage(target_)) {
    file_ = UniqueDescriptor(open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!file_) Fail(errno);
    direct_ = true;
    return;
  }
  if (!mode) mode = OldMode(target_);
  file_ = UniqueDescriptor(open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!file_ && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Fail(errno);
  if (!file_) OpenNamed();
  if (fchmod(file_.Get(), mode.value_or(CreateMode())) == 0) return;
  int err = errno;
  if (!temp_.empty()) unlink(temp_.c_str());  // no destructor runs for a constructor that throws
  Fail(err);
}

ReplacedFile::~ReplacedFile() {
  if (!file_ && temp_.empty()) return;  // committed
  file_.Reset();
  if (!temp_.empty()) unlink(temp_.c_str());
}

// A file system without unnamed files: one under a fresh name from the
// start, which a kill leaves behind.
void ReplacedFile::OpenNamed() {
  temp_ = target_ + ".XXXXXX";  // mkostemp fills in the X
  file_ = UniqueDescriptor(mkostemp(temp_.data(), O_CLOEXEC));
  if (!file_) {
    int err = errno;
    temp_.clear();
    Fail(err);
  }
}

// The unnamed file gets a fresh name beside the target, only now that it
// is whole.
void ReplacedFile::GiveName() {
  std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
  for (unsigned attempt = 0;; ++attempt) {
    std::string name = FreshName(target_, attempt);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = name;
      return;
    }
    if (errno != EEXIST || attempt == 100) Fail(errno);
  }
}

void ReplacedFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = write(file_.Get(), bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) Fail(errno);
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

void ReplacedFile::Commit() {
  if (direct_) {
    if (file_.Close() != 0) Fail(errno);
    return;
  }
  if (temp_.empty()) GiveName();
  if (file_.Close() != 0) Fail(errno);
  if (rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
}

void ReplacedFile::Fail(int err) const { throw std::system_error(err, std::generic_category(), path_); }

}  // namespace kelto::sys
