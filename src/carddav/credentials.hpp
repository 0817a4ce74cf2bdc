#pragma once
// The password of the sync's account, never from the command line: the
// output of the configured password command (its first line), else the
// ~/.netrc entry of the host ("machine HOST login USER password PW"). A
// netrc that others may read is refused rather than used, as a file holding
// a password must be the owner's alone.

#include <optional>
#include <stdexcept>
#include <string>

namespace kelto::carddav {

// Thrown with what is wrong: "~/.netrc is readable by others: chmod 600 it".
class CredentialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The password of user at host from the netrc file at path; nothing when it
// has none for them or there is no file.
std::optional<std::string> NetrcPassword(const std::string& path, const std::string& host, const std::string& user);

// The first line of what command (run by /bin/sh) writes; a command that
// fails throws.
std::string CommandPassword(const std::string& command);

}  // namespace kelto::carddav
