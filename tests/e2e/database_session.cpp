/*
 * Drives keltoadr and keltoprn in a tmux terminal and builds the files they work on. Record and
 * IndexLine give the exact bytes of names.dat and names.ndx, which tests write into a TempDir
 * before a start and compare afterwards. The screen helpers type keys, then wait for text at fixed
 * rows and columns, so each of them relies on the screen the one before it left; most start from
 * the database menu. Failures come back as assertion results carrying a screen dump. Glyphs turns
 * file bytes into the characters expected on screen.
 */
#include "database_session.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <stdlib.h>

namespace kelto::e2e::db {
namespace {

// Cuts before it pads, so the result is exactly width bytes: "Lee" at width 5 gives "Lee  ",
// "Springfield" gives "Sprin".
std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Code points 128 to 255 of the code page, in order.
constexpr std::string_view kUpperHalf =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Codes 1 to 31.
constexpr std::string_view kControls = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

// Takes each character's length from its UTF-8 lead byte: 0xC3 (as in é) means 2 bytes, 0xE2 (as
// in ░) means 3. The input must be well-formed, since continuation bytes are not checked.
std::vector<std::string> SplitGlyphs(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    out.emplace_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// Built on first use and then shared. Byte 1 takes controls[0] and byte 128 takes upper[0], so one
// glyph missing from either string would shift all that follow; the size check stops that.
const std::vector<std::string>& GlyphTable() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t(256);
    t[0] = " ";
    auto controls = SplitGlyphs(kControls);
    auto upper = SplitGlyphs(kUpperHalf);
    if (controls.size() != 31 || upper.size() != 128) throw std::logic_error("glyph table misspelt");
    for (int c = 1; c < 32; ++c) t[c] = controls[c - 1];
    for (int c = 32; c < 127; ++c) t[c] = std::string(1, static_cast<char>(c));
    t[127] = "⌂";
    for (int c = 128; c < 256; ++c) t[c] = upper[c - 128];
    return t;
  }();
  return table;
}

}  // namespace

TempDir::TempDir() {
  char tmpl[] = "/tmp/kelto-db-e2e-XXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot make a temporary directory");
  path_ = tmpl;
}

// Gives the owner full rights on the directory again, as removal needs them and a test may have
// changed its mode. The error_code overloads keep a failed clean-up from throwing out of the
// destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

// A record is 82 bytes: fields of 10, 15, 25 and 30, then the number in two bytes, low byte first.
// Number 32767 ends in FF 7F, and the last name of record n starts at (n - 1) * 82 + 10.
std::string Record(std::string_view first, std::string_view last, std::string_view street, std::string_view city,
                   int recordNo) {
  std::string r = Fit(first, 10) + Fit(last, 15) + Fit(street, 25) + Fit(city, 30);
  r.push_back(static_cast<char>(recordNo & 0xFF));
  r.push_back(static_cast<char>((recordNo >> 8) & 0xFF));
  return r;
}

std::string IndexLine(std::string_view key, int recordNo) {
  return "\"" + std::string(key) + "\"," + std::to_string(recordNo) + "\r\n";
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A missing file reads as "", just like an empty one, so tests that must tell them apart need
// Exists.
std::string ReadBytes(const std::string& path) {
  // Only regular files: a device such as /dev/full would never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Compares the whole content every 20 ms, and at least once even with a zero timeout.
bool WaitForBytes(const std::string& path, std::string_view bytes, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (ReadBytes(path) != bytes) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The echo must come first, since the next command would replace $?. A SIGKILL shows as 128 + 9 =
// 137. grep -x matches whole lines, so a switched-off "-icanon" does not count as "icanon". The
// sleep keeps the shell alive while the test reads the screen.
std::string Reporting(const std::string& command) {
  return command + "; echo \"[exit $?]\"; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; sleep 600";
}

std::string Keltoadr() { return Reporting(ShellQuote(ProgramPath("keltoadr"))); }
std::string Keltoprn() { return Reporting(ShellQuote(ProgramPath("keltoprn"))); }

testing::AssertionResult EndedRestored(TmuxTerminal& t, int status) {
  std::string exit = "[exit " + std::to_string(status) + "]";
  if (!t.WaitFor(exit, 0, 1)) return testing::AssertionFailure() << "no " << exit << "\n" << t.Dump();
  // The two modes come on rows of their own once stty has run.
  auto rows = t.Rows();
  for (std::string_view mode : {"icanon", "echo"}) {
    if (!t.WaitFor(std::string(mode), 0, 1, 5s)) return testing::AssertionFailure() << mode << " is off\n" << t.Dump();
  }
  return testing::AssertionSuccess();
}

// Only the first wait uses the caller's timeout, which covers a slow start. The colours are read
// once, after the text has arrived: item 1 must be black on grey and item 6 the reverse.
testing::AssertionResult AtDatabaseMenu(TmuxTerminal& t, std::chrono::milliseconds timeout) {
  if (!t.WaitFor("6  Quit           ", 16, 31, timeout) || !t.WaitFor("1  Add a record   ", 11, 31, 2s) ||
      !t.WaitFor("<↑> or <↓> KEYS + ENTER", 25, 27, 2s))
    return testing::AssertionFailure() << "not at the database menu\n" << t.Dump();
  CellLook first = t.Cell(11, 31);
  CellLook quit = t.Cell(16, 31);
  if (first.fg != 0 || first.bg != 7 || quit.fg != 7 || quit.bg != 0)
    return testing::AssertionFailure() << "item 1 not highlighted\n" << t.Dump();
  return testing::AssertionSuccess();
}

testing::AssertionResult AtLabelAboutBox(TmuxTerminal& t) {
  if (!t.WaitFor("version 5.07", 8, 46)) return testing::AssertionFailure() << "no about box\n" << t.Dump();
  return testing::AssertionSuccess();
}

testing::AssertionResult AtLabelMenu(TmuxTerminal& t) {
  if (!t.WaitFor("<P>  Printer Test", 6, 20) || !t.WaitFor("K E L T O   5.07", 2, 32, 2s))
    return testing::AssertionFailure() << "not at keltoprn's menu\n" << t.Dump();
  return testing::AssertionSuccess();
}

testing::AssertionResult AddRecord(TmuxTerminal& t, const Fields& f) {
  if (testing::AssertionResult entered = EnterRecord(t, f); !entered) return entered;
  return AtDatabaseMenu(t);
}

// Returns right after the "y" without waiting for its outcome; AddRecord adds the wait for the
// menu.
testing::AssertionResult EnterRecord(TmuxTerminal& t, const Fields& f) {
  t.Type("1");
  if (!t.WaitFor("Adding New Record", 4, 33) || !t.WaitFor("First Name:", 9, 16, 2s))
    return testing::AssertionFailure() << "no add screen\n" << t.Dump();
  const std::pair<const std::string*, std::size_t> fields[] = {
      {&f.first, 10}, {&f.last, 15}, {&f.street, 25}, {&f.city, 30}};
  for (const auto& [text, width] : fields) {
    if (!text->empty()) t.Type(*text);
    // "Hull" in the 30-wide city field needs Enter, but a 10-letter first name does not: an Enter
    // there would land in the next field.
    if (text->size() < width) t.Press("Enter");  // a full field moves on by itself
  }
  if (!t.WaitFor("Correct ? Y/N ", 17, 32)) return testing::AssertionFailure() << "no confirmation\n" << t.Dump();
  t.Type("y");
  return testing::AssertionSuccess();
}

// choice is the menu digit that leads to the search. On success the list is left open with its
// first line highlighted, ready for Down, Enter or Escape.
testing::AssertionResult StartSearch(TmuxTerminal& t, char choice, std::string_view name) {
  t.Type(std::string(1, choice));
  if (!t.WaitFor("Records Search", 3, 34) || !t.WaitFor("Last Name: ", 25, 30, 2s))
    return testing::AssertionFailure() << "no search prompt\n" << t.Dump();
  if (!name.empty()) t.Type(name);
  t.Press("Enter");
  if (!t.WaitFor("(ESC to return)", 25, 0) && !t.WaitFor("<ESC> to end", 25, 0, 1s))
    return testing::AssertionFailure() << "no list\n" << t.Dump();
  CellLook highlight = t.Cell(5, 25);
  if (highlight.fg != 4 || highlight.bg != 7)
    return testing::AssertionFailure() << "line 5 not highlighted\n" << t.Dump();
  return testing::AssertionSuccess();
}

// Reads one screen of at most 15 keys without scrolling, so longer lists come back cut.
std::vector<std::string> ListedKeys(TmuxTerminal& t) {
  std::vector<std::string> keys;
  for (int row = 5; row <= 19; ++row) {
    std::string key = TrimEnd(t.Text(row, 25, 30));
    if (!key.empty()) keys.push_back(key);
  }
  return keys;
}

// Must start at the menu and returns there through Escape. If no list appears, it records a
// failure and gives an empty vector.
std::vector<std::string> ListEverything(TmuxTerminal& t) {
  if (!StartSearch(t, '2', "")) {
    ADD_FAILURE() << "the search did not list\n" << t.Dump();
    return {};
  }
  std::vector<std::string> keys = ListedKeys(t);
  t.Press("Escape");
  EXPECT_TRUE(AtDatabaseMenu(t));
  return keys;
}

std::string Glyph(unsigned char byte) { return GlyphTable()[byte]; }

std::string Glyphs(std::string_view bytes) {
  std::string out;
  for (char c : bytes) out += Glyph(static_cast<unsigned char>(c));
  return out;
}

}  // namespace kelto::e2e::db
