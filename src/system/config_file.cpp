/*
 * Turns the text of a settings file into one map from section and key to value and line number,
 * and answers lookups from it. Read loads the bytes and hands them to Parse, which goes line by
 * line, carries the current section along and throws ConfigError at the first line it cannot
 * accept. Value and Where build the same combined key that Parse stored under, so both sides must
 * spell a section alike.
 */
#include "system/config_file.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

#include "system/unique_descriptor.hpp"

namespace kelto::sys {
namespace {

// With \r a blank, a file with CRLF line ends parses the same, as getline leaves the \r on each
// line.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(kBlanks);
  // A string of blanks alone must stop here: substr at npos would throw std::out_of_range.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// "printer   lp0" as "printer lp0": the word, one blank, the name.
std::string SectionTitle(std::string_view title) {
  std::size_t blank = title.find_first_of(kBlanks);
  if (blank == std::string_view::npos) return std::string(title);
  return std::string(title.substr(0, blank)) + " " + std::string(Trimmed(title.substr(blank)));
}

// The NUL keeps section "ab" with key "c" apart from section "a" with key "bc"; IsKey lets no NUL
// into a stored key.
std::string EntryKey(std::string_view section, std::string_view key) {
  return std::string(section) + '\0' + std::string(key);
}

std::string ErrnoText(int err) { return std::strerror(err); }

std::string Shown(std::string_view section) {
  return section.empty() ? "before any section" : "in [" + std::string(section) + "]";
}

}  // namespace

ConfigFile ConfigFile::Parse(std::string_view text, const std::string& name) {
  ConfigFile file;
  file.name_ = name;
  std::string section;
  int number = 0;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    ++number;
    std::string_view line = Trimmed(raw);
    auto fail = [&](const std::string& what) { throw ConfigError(name + ":" + std::to_string(number) + ": " + what); };
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // A lone "[" fails here too, so the size() - 2 below cannot wrap.
      if (line.back() != ']') fail("a section's title ends in ]");
      std::string_view title = Trimmed(line.substr(1, line.size() - 2));
      if (title.empty()) fail("a section needs a title");
      section = SectionTitle(title);
      continue;
    }
    // The first = splits the line, so "a = b=c" gives key "a" the value "b=c".
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) fail("neither a [section] nor key = value");
    std::string_view key = Trimmed(line.substr(0, equals));
    if (!IsKey(key)) fail("'" + std::string(key) + "' is no key: letters, digits, - _ and .");
    // try_emplace leaves the first entry in place when the key is there already, so the message
    // below can name its line.
    auto [at, added] =
        file.entries_.try_emplace(EntryKey(section, key), Entry{std::string(Trimmed(line.substr(equals + 1))), number});
    if (!added)
      fail(std::string(key) + " is given " + Shown(section) + " on line " + std::to_string(at->second.line) +
           " already");
  }
  return file;
}

ConfigFile ConfigFile::Read(const std::string& path) {
  UniqueDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // Parsing empty text, rather than returning a bare object, still sets the name that Where shows.
  if (!fd && (errno == ENOENT || errno == ENOTDIR)) return Parse("", path);
  std::string text;
  char buffer[4096];
  // Starts at 1 to enter the loop, or at -1 to skip it and report the errno of the failed open.
  ssize_t got = fd ? 1 : -1;
  while (got > 0) {
    got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
    // An interrupted read is no end of file: 1 keeps the loop going.
    if (got < 0 && errno == EINTR) got = 1;
  }
  if (got < 0) throw ConfigError("cannot read " + path + ": " + ErrnoText(errno));
  return Parse(text, path);
}

std::optional<std::string> ConfigFile::Value(std::string_view section, std::string_view key) const {
  auto at = entries_.find(EntryKey(section, key));
  if (at == entries_.end()) return std::nullopt;
  return at->second.value;
}

std::string ConfigFile::Where(std::string_view section, std::string_view key) const {
  auto at = entries_.find(EntryKey(section, key));
  return name_ + ":" + (at == entries_.end() ? std::string("?") : std::to_string(at->second.line));
}

// The base directory's rule: a relative XDG_CONFIG_HOME is not one.
std::string ConfigPath(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/kelto/config";
  if (home && home[0] != '\0') return std::string(home) + "/.config/kelto/config";
  return "";
}

std::string UserConfigPath() { return ConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

}  // namespace kelto::sys
