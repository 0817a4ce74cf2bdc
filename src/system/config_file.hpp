#pragma once
// The user's configuration file, one for all of kelto's settings:
//
//   # a comment line
//   [section]
//   key = value
//   [printer /dev/usb/lp0]
//   offset = 1mm,0.5mm
//
// A section's title is a word, or a word and a name after it (the
// destination a printer section is for); keys before any section belong to
// the section "". Values are the rest of the line, blanks at either end
// dropped, # included. A line of any other form, or a key given twice in
// one section, makes the file refused as a whole, so that a mistyped
// setting is told rather than passed over.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelto::sys {

// "path:line: what is wrong".
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConfigFile {
 public:
  // The settings of text, named in messages as name.
  static ConfigFile Parse(std::string_view text, const std::string& name);
  // The file at path; one that does not exist holds no settings. A file
  // that cannot be read throws ConfigError too.
  static ConfigFile Read(const std::string& path);

  // section as its title reads with single blanks ("printer lp0").
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // "path:line" of a value, for a message about it.
  std::string Where(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string value;
    int line;
  };
  std::string name_;
  std::map<std::string, Entry, std::less<>> entries_;  // by section, NUL, key
};

// $XDG_CONFIG_HOME/kelto/config, else ~/.config/kelto/config ("" when
// neither variable names a directory). The values are the variables'.
std::string ConfigPath(const char* xdgConfigHome, const char* home);
std::string UserConfigPath();

}  // namespace kelto::sys
