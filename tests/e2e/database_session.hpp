#pragma once
// What the end-to-end tests of keltoadr share: fixture bytes written as the
// file formats define them (not by the program's own code), the command
// that reports how the program ended, and the few walks through its screens
// that every test takes (the menu, an add, a search).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tmux_terminal.hpp"

namespace kelto::e2e::db {

// ----- files -----

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// One 82-byte record of names.dat: the four fields padded with spaces (or
// cut) to 10, 15, 25 and 30 bytes, then recordNo little-endian.
std::string Record(std::string_view first, std::string_view last, std::string_view street, std::string_view city,
                   int recordNo);
// One line of names.ndx: "key",recordNo CR LF.
std::string IndexLine(std::string_view key, int recordNo);

void WriteBytes(const std::string& path, std::string_view bytes);
// The file's bytes; "" when it does not exist or is no regular file.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// Waits until the file holds exactly bytes.
bool WaitForBytes(const std::string& path, std::string_view bytes, std::chrono::milliseconds timeout = 10s);

// ----- programs -----

// A shell command that runs command, then writes "[exit N]" and, each on a
// row of its own, "icanon" and "echo" when those terminal modes are on
// again; the window stays open afterwards.
std::string Reporting(const std::string& command);
// keltoadr from the build directory, reported as above.
std::string Keltoadr();
std::string Keltoprn();

// Waits until the command has ended with status and the terminal is back in
// its normal modes.
testing::AssertionResult EndedRestored(TmuxTerminal& t, int status);

// ----- screens -----

// Waits until the database menu stands ready for a key: its six items, item
// 1 highlighted, the key hint on the status row.
testing::AssertionResult AtDatabaseMenu(TmuxTerminal& t, std::chrono::milliseconds timeout = 10s);
// Waits until keltoprn's about box, then its main menu, are shown.
testing::AssertionResult AtLabelAboutBox(TmuxTerminal& t);
testing::AssertionResult AtLabelMenu(TmuxTerminal& t);

struct Fields {
  std::string first, last, street, city;
};

// From the database menu: "Add a record", the four fields typed (Enter after
// each that does not fill its field), "Correct ? Y/N " answered y, back at
// the menu.
testing::AssertionResult AddRecord(TmuxTerminal& t, const Fields& f);
// AddRecord up to the confirmation's "y", for what comes before the menu.
testing::AssertionResult EnterRecord(TmuxTerminal& t, const Fields& f);

// From the database menu: choice (2 to 5), the name typed at "Last Name: "
// and Enter; waits for the list with its first line highlighted.
testing::AssertionResult StartSearch(TmuxTerminal& t, char choice, std::string_view name);
// The keys listed on the search screen now (rows 5 to 19, trailing blanks
// removed), as the terminal shows them.
std::vector<std::string> ListedKeys(TmuxTerminal& t);
// From the menu: "Find a record" with an empty name; the keys listed on the
// first screen; Esc back to the menu.
std::vector<std::string> ListEverything(TmuxTerminal& t);

// Code page 437 byte to the glyph a terminal must show for it (0 as a blank,
// 255 as a no-break space), written out here from the code page itself.
std::string Glyph(unsigned char byte);
std::string Glyphs(std::string_view bytes);

}  // namespace kelto::e2e::db
