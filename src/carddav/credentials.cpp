/*
 * Gets an account's password from a netrc file or from the output of a command. The netrc is read
 * as a flat run of words, so line breaks mean nothing, and its entries are judged in file order.
 * NetrcPassword returns nothing when no entry fits, whereas CommandPassword throws when it has no
 * password to give.
 */
#include "carddav/credentials.hpp"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace kelto::carddav {
namespace {

std::vector<std::string> Words(std::istream& in) {
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// host without its port, as a netrc names machines.
std::string MachineOf(const std::string& host) { return host.substr(0, host.rfind(':')); }

}  // namespace

std::optional<std::string> NetrcPassword(const std::string& path, const std::string& host, const std::string& user) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // One group or other bit is enough: 0640 is refused, 0600 and 0400 pass.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    throw CredentialError(path + " may be read by others: make it the owner's alone (chmod 600)");
  std::ifstream in(path);
  const std::vector<std::string> words = Words(in);
  // The entries are "machine NAME" or "default" followed by their tokens.
  bool ours = false;
  std::string login, password;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool last = i + 1 == words.size();
    if (w == "machine" || w == "default") {
      // An entry is complete once the next one starts, so it is judged here, and the last one
      // after the loop.
      if (ours && login == user && !password.empty()) return password;
      // A host of box:8443 fits machine box:8443 as well as machine box.
      ours = w == "default" || (!last && (words[i + 1] == host || words[i + 1] == MachineOf(host)));
      login.clear();
      password.clear();
      // Steps over the name, so that a machine called login is not taken for a token.
      if (w == "machine") ++i;
    } else if ((w == "login" || w == "password") && !last) {
      (w == "login" ? login : password) = words[++i];
    }
  }
  if (ours && login == user && !password.empty()) return password;
  return std::nullopt;
}

std::string CommandPassword(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw CredentialError("password_command could not be started");
  std::string output;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // Death by a signal counts as failure too, even if output came before it.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw CredentialError("password_command failed: " + command);
  const std::string line = output.substr(0, output.find('\n'));
  if (line.empty()) throw CredentialError("password_command gave no password: " + command);
  return line;
}

}  // namespace kelto::carddav
