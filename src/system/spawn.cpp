// Spawn of system/child_process.hpp: posix_spawn, with what the child
// needs set up by its attributes and file actions.

#include "system/child_process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "system/unique_descriptor.hpp"

namespace kelto {
namespace {

// posix_spawn's settings for the child, released when the spawn is done.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(const SpawnOptions& options) {
    ::posix_spawnattr_init(&attributes_);
    short flags = 0;
    if (options.defaultSignals.size() > 0) {
      sigset_t reset;
      ::sigemptyset(&reset);
      for (int sig : options.defaultSignals) ::sigaddset(&reset, sig);
      ::posix_spawnattr_setsigdefault(&attributes_, &reset);
      flags |= POSIX_SPAWN_SETSIGDEF;
    }
    if (options.ownGroup) {
      ::posix_spawnattr_setpgroup(&attributes_, 0);  // 0: a group numbered after the child
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    ::posix_spawnattr_setflags(&attributes_, flags);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The child's standard descriptors. /dev/null is opened here, so that a
// system without it starts the child with its output where it was, as the
// child's own open would have left it.
class SpawnDescriptors {
 public:
  explicit SpawnDescriptors(const SpawnOptions& options) {
    ::posix_spawn_file_actions_init(&actions_);
    if (options.input >= 0) ::posix_spawn_file_actions_adddup2(&actions_, options.input, 0);
    if (options.quiet) null_ = UniqueDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (null_) {
      ::posix_spawn_file_actions_adddup2(&actions_, null_.Get(), 1);
      ::posix_spawn_file_actions_adddup2(&actions_, null_.Get(), 2);
    }
  }
  ~SpawnDescriptors() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnDescriptors(const SpawnDescriptors&) = delete;
  SpawnDescriptors& operator=(const SpawnDescriptors&) = delete;

  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  UniqueDescriptor null_;
};

// posix_spawn tells a failed exec by its errno, the child it made already
// ended with 127 and reaped. Only a child that could not be made at all
// fails with these, as fork did.
bool NoChildMade(int err) { return err == EAGAIN || err == ENOMEM; }

}  // namespace

Spawned Spawn(const SpawnOptions& options) {
  std::vector<char*> argv;
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const SpawnAttributes attributes(options);
  const SpawnDescriptors descriptors(options);
  pid_t pid = -1;
  int err = ::posix_spawn(&pid, options.program.c_str(), descriptors.Get(), attributes.Get(), argv.data(), environ);
  if (err == 0) return {ChildProcess(pid, options.ownGroup), 0};
  if (NoChildMade(err)) throw std::system_error(err, std::generic_category(), "posix_spawn");
  return {ChildProcess::Ended(W_EXITCODE(127, 0)), err};
}

}  // namespace kelto
