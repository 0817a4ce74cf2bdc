// The configuration file as the programs read it: the values each form of
// line gives, the lines refused with where and why, and the file's place.

#include "system/config_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelto::test {
namespace {

// An expected value of nullopt means the key must be absent, which differs from "", a key present
// with nothing after its equals sign.
struct Lookup {
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

struct ReadCase {
  const char* what;
  std::string text;
  std::vector<Lookup> lookups;
};

// The rows also pin down what is left alone: blanks inside a title shrink to one, so "[ printer
// lp0 ]" is found as "printer lp0", but "2mm , 0" keeps its inner blanks, and only the ends of a
// value are trimmed, the CR included.
TEST(ConfigFile, ValuesBySectionAndKey) {
  const std::vector<ReadCase> cases = {
      {"a printer's section",
       "[printer /dev/usb/lp0]\noffset = 1mm,0.5mm\n",
       {{"printer /dev/usb/lp0", "offset", "1mm,0.5mm"}, {"printer /dev/lp0", "offset", std::nullopt}}},
      {"blanks around key, value and title; a CR LF file",
       "  [ printer    lp0 ]  \r\n\t offset\t=  2mm , 0  \r\n",
       {{"printer lp0", "offset", "2mm , 0"}}},
      {"comment lines and empty lines between",
       "# settings\n\n[sync]\n  # the server\nurl = x\n\n",
       {{"sync", "url", "x"}, {"sync", "# the server", std::nullopt}}},
      {"a # inside a value is the value's",
       "[printer |lpr -P labels]\noffset = 1mm,0 # not a comment\n",
       {{"printer |lpr -P labels", "offset", "1mm,0 # not a comment"}}},
      {"the same key in two sections",
       "[printer a]\noffset = 1mm,0\n[printer b]\noffset = 2mm,0\n",
       {{"printer a", "offset", "1mm,0"}, {"printer b", "offset", "2mm,0"}}},
      {"keys before any section", "offset = 3mm,0\n[x]\n", {{"", "offset", "3mm,0"}, {"x", "offset", std::nullopt}}},
      {"an empty value", "[x]\nkey =\n", {{"x", "key", ""}}},
      {"a value holding =", "[x]\nkey = a=b\n", {{"x", "key", "a=b"}}},
      {"no last newline", "[x]\nkey = v", {{"x", "key", "v"}}},
      {"case kept",
       "[Printer LP0]\nOffset = 1mm,0\n",
       {{"Printer LP0", "Offset", "1mm,0"}, {"printer lp0", "offset", std::nullopt}}},
  };
  for (const ReadCase& c : cases) {
    // A row's lookups share one parsed file, so a key found in its own section and absent from
    // another shows that sections do not leak into each other.
    const sys::ConfigFile file = sys::ConfigFile::Parse(c.text, "cfg");
    for (const Lookup& l : c.lookups) EXPECT_EQ(file.Value(l.section, l.key), l.value) << c.what << ": " << l.key;
  }
}

TEST(ConfigFile, WhereAValueStands) {
  const sys::ConfigFile file =
      sys::ConfigFile::Parse("# x\n[printer lp0]\n\noffset = 1mm,0\n", "/home/u/.config/kelto/config");
  EXPECT_EQ(file.Where("printer lp0", "offset"), "/home/u/.config/kelto/config:4");
}

TEST(ConfigFile, ALineOfNoFormIsRefusedWithItsPlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a line without =", "[x]\noffset 1mm,0\n", "cfg:2: neither a [section] nor key = value"},
      {"an open section title", "\n[printer lp0\n", "cfg:2: a section's title ends in ]"},
      {"an empty title", "[ ]\n", "cfg:1: a section needs a title"},
      {"no key", "[x]\n = 1\n", "cfg:2: '' is no key: letters, digits, - _ and ."},
      {"a key with blanks", "[x]\nmy offset = 1\n", "cfg:2: 'my offset' is no key: letters, digits, - _ and ."},
      {"a key given twice", "[p]\noffset = 1mm,0\n# again\noffset = 2mm,0\n",
       "cfg:4: offset is given in [p] on line 2 already"},
      {"twice before any section", "a = 1\na = 2\n", "cfg:2: a is given before any section on line 1 already"},
  };
  for (const Case& c : cases) {
    try {
      sys::ConfigFile::Parse(c.text, "cfg");
      // Reached when Parse accepts the text. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const sys::ConfigError& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
    }
  }
}

TEST(ConfigFile, ReadFromDisk) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelto-config-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "config").string();
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // Read opens it.
  std::ofstream(path) << "[printer lp0]\noffset = 1in,0\n";
  EXPECT_EQ(sys::ConfigFile::Read(path).Value("printer lp0", "offset"), "1in,0");
  EXPECT_EQ(sys::ConfigFile::Read((dir / "none").string()).Value("printer lp0", "offset"), std::nullopt)
      << "a missing file holds no settings";
  // Here the path runs through a regular file, which the system reports as ENOTDIR and not as
  // ENOENT; both count as no configuration.
  EXPECT_EQ(sys::ConfigFile::Read((dir / "config" / "x").string()).Value("a", "b"), std::nullopt)
      << "a file for a folder: no settings either";
  // A path that exists but cannot be read as a file is an error, unlike a missing one.
  EXPECT_THROW(sys::ConfigFile::Read(dir.string()), sys::ConfigError) << "a directory is no file";
  std::filesystem::remove_all(dir);
}

// An absolute xdg wins over home. Unset, empty or relative, it gives way to .config under home,
// and without a home the path is empty. nullptr stands for an unset variable.
TEST(ConfigFile, ItsPlaceByTheBaseDirectoryRule) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"/x/conf", "/home/u", "/x/conf/kelto/config"},
      {nullptr, "/home/u", "/home/u/.config/kelto/config"},
      {"", "/home/u", "/home/u/.config/kelto/config"},
      {"relative/conf", "/home/u", "/home/u/.config/kelto/config"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  // The message swaps a null pointer for "(unset)", since a null char pointer must not be
  // streamed.
  for (const Case& c : cases)
    EXPECT_EQ(sys::ConfigPath(c.xdg, c.home), c.path)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

}  // namespace
}  // namespace kelto::test
