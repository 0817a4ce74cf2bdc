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

namespace kelto::sys {
namespace {

// One of posix_spawn's settings for the child, released when the spawn is
// done.
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnSetting {
 public:
  SpawnSetting() { Init(&value_); }
  ~SpawnSetting() { Destroy(&value_); }
  SpawnSetting(const SpawnSetting&) = delete;
  SpawnSetting& operator=(const SpawnSetting&) = delete;

  T* Get() { return &value_; }

 private:
  T value_;
};

using SpawnAttributes = SpawnSetting<posix_spawnattr_t, ::posix_spawnattr_init, ::posix_spawnattr_destroy>;
using SpawnActions =
    SpawnSetting<posix_spawn_file_actions_t, ::posix_spawn_file_actions_init, ::posix_spawn_file_actions_destroy>;

void SetSignalsAndGroup(SpawnAttributes& attributes, const SpawnOptions& options) {
  short flags = 0;
  if (options.defaultSignals.size() > 0) {
    sigset_t reset;
    ::sigemptyset(&reset);
    for (int sig : options.defaultSignals) ::sigaddset(&reset, sig);
    ::posix_spawnattr_setsigdefault(attributes.Get(), &reset);
    flags |= POSIX_SPAWN_SETSIGDEF;
  }
  if (options.ownGroup) {
    ::posix_spawnattr_setpgroup(attributes.Get(), 0);  // 0: a group numbered after the child
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  ::posix_spawnattr_setflags(attributes.Get(), flags);
}

// The child's standard descriptors; the /dev/null they use, to be held until
// the spawn. It is opened here, so that a system without it starts the child
// with its output where it was, as the child's own open would have left it.
UniqueDescriptor SetStandardDescriptors(SpawnActions& actions, const SpawnOptions& options) {
  if (options.input >= 0) ::posix_spawn_file_actions_adddup2(actions.Get(), options.input, 0);
  UniqueDescriptor null(options.quiet ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1);
  if (null) {
    ::posix_spawn_file_actions_adddup2(actions.Get(), null.Get(), 1);
    ::posix_spawn_file_actions_adddup2(actions.Get(), null.Get(), 2);
  }
  return null;
}

// posix_spawn tells a failed exec by its errno, the child it made already
// ended with 127 and reaped. Only a child that could not be made at all
// fails with these, as fork did.
bool NoChildMade(int err) { return err == EAGAIN || err == ENOMEM; }

}  // namespace

Spawned Spawn(const SpawnOptions& options) {
  std::vector<char*> argv;
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  SpawnAttributes attributes;
  SetSignalsAndGroup(attributes, options);
  SpawnActions actions;
  const UniqueDescriptor null = SetStandardDescriptors(actions, options);
  pid_t pid = -1;
  const auto spawn = options.searchPath ? ::posix_spawnp : ::posix_spawn;
  int err = spawn(&pid, options.program.c_str(), actions.Get(), attributes.Get(), argv.data(), environ);
  if (err == 0) return {ChildProcess(pid, options.ownGroup), 0};
  if (NoChildMade(err)) throw std::system_error(err, std::generic_category(), "posix_spawn");
  return {ChildProcess::Ended(W_EXITCODE(127, 0)), err};
}

}  // namespace kelto::sys
