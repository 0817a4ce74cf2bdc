/*
 * Builds the shell command a test runs in its terminal window and judges what that window then
 * shows. Each check first waits for a piece of text, then takes the window's rows and compares
 * them as a whole, so a failure carries a dump of the screen. The expected main menu is drawn once
 * into a grid of cells and shared by all later comparisons.
 */
#include "keltoprn_session.hpp"

#include <cstdlib>
#include <thread>
#include <vector>

namespace kelto::e2e {
namespace {

std::string Repeat(std::string_view glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

// 25 rows of 80 cells, each a UTF-8 glyph, written at 1-based places.
class ExpectedScreen {
 public:
  ExpectedScreen() : cells_(25, std::vector<std::string>(80, " ")) {}
  // Steps by glyph, not by byte: the lead byte gives the length, so "╓" (E2 95 93) takes 3 bytes
  // but one cell. Row and col start at 1, and text must be valid UTF-8 that fits in the row, as
  // nothing is clipped or wrapped.
  void Put(int row, int col, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      auto b = static_cast<unsigned char>(text[i]);
      std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      cells_[row - 1][col++ - 1] = std::string(text.substr(i, len));
      i += len;
    }
  }
  std::string Row(int row) const {
    std::string out;
    for (const auto& g : cells_[row - 1]) out += g;
    return out;
  }

 private:
  std::vector<std::vector<std::string>> cells_;
};

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The main menu as it must read, built from its definition rather than
// from the program.
const ExpectedScreen& MainMenuScreen() {
  static const ExpectedScreen screen = [] {
    ExpectedScreen s;
    s.Put(1, 30, "╓" + Repeat("─", 18) + "╖");
    s.Put(2, 30, "║" + Repeat(" ", 18) + "║");
    s.Put(3, 30, "╙" + Repeat("─", 18) + "╜");
    s.Put(2, 50, "█");
    s.Put(3, 50, "█");
    s.Put(4, 31, Repeat("▀", 20));
    s.Put(2, 32, "K E L T O   5.07");
    s.Put(5, 17, "╔" + Repeat("═", 19) + "╡    ╞" + Repeat("═", 19) + "╗");
    for (int row = 6; row <= 20; ++row) {
      s.Put(row, 17, "║" + Repeat(" ", 44) + "║");
      s.Put(row, 63, "█");
    }
    s.Put(21, 17, "╚" + Repeat("═", 44) + "╝");
    s.Put(21, 63, "█");
    s.Put(22, 18, Repeat("▀", 46));
    // Fills the four blanks left between ╡ (column 37) and ╞ (column 42), so it has to come after
    // the frame.
    s.Put(5, 38, "MENU");
    const char* choices[] = {"Printer Test",
                             "Standard Characters",
                             "Double High, Double Wide Characters",
                             "Compressed Characters",
                             "Envelope Address Label",
                             "Shell To DOS",
                             "Use Database",
                             "Quit"};
    const char* keys = "P1234567";
    for (int i = 0; i < 8; ++i) {
      s.Put(6 + 2 * i, 20, std::string("< >  ") + choices[i]);
      // Puts the key into the blank between the brackets at column 21; the last choice, i = 7,
      // lands on row 20, the last one inside the box.
      s.Put(6 + 2 * i, 21, std::string(1, keys[i]));
    }
    s.Put(21, 27, "PRESS THE APPROPRIATE KEY");
    return s;
  }();
  return screen;
}

}  // namespace

std::string ReportingExit(const std::string& command) {
  // The echo comes first because $? holds only the latest command's status. With one word to a
  // line, grep -x takes "echo" but neither "-echo" (mode off) nor "echoe".
  return command + "; echo \"[exit $?]\"; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo; sleep 600";
}

std::string Keltoprn() { return ReportingExit(ShellQuote(ProgramPath("keltoprn"))); }

testing::AssertionResult AtMainMenu(TmuxTerminal& t, std::chrono::milliseconds timeout) {
  if (!t.WaitFor("PRESS THE APPROPRIATE KEY", 21, 27, timeout))
    return testing::AssertionFailure() << "no main menu:\n" << t.Dump();
  // The menu may still be coming in; give it a moment to be whole.
  auto until = std::chrono::steady_clock::now() + 2s;
  // Compares before looking at the deadline, so even a late start gets one full comparison. Rows
  // past 25 must be blank.
  for (;;) {
    auto rows = t.Rows();
    std::string wrong;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      std::string want = r <= 25 ? TrimEnd(MainMenuScreen().Row(r)) : "";
      if (TrimEnd(rows[r - 1]) != want) wrong += " " + std::to_string(r);
    }
    if (rows.size() >= 25 && wrong.empty()) return testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() > until)
      return testing::AssertionFailure() << "main menu wrong in rows" << wrong << ":\n" << t.Dump();
    std::this_thread::sleep_for(20ms);
  }
}

testing::AssertionResult EndedRestored(TmuxTerminal& t, int status) {
  if (!t.WaitFor("[exit ", 0, 0, 15s)) return testing::AssertionFailure() << "the program did not end:\n" << t.Dump();
  // The modes follow the exit line.
  t.WaitFor("echo", 0, 0, 2s);
  auto rows = t.Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto at = rows[r].find("[exit ");
    if (at == std::string::npos) continue;
    // Skips the six characters of "[exit "; atoi stops at the bracket, so "[exit 1]" gives 1.
    int got = std::atoi(rows[r].c_str() + at + 6);
    if (got != status)
      return testing::AssertionFailure() << "exit status " << got << ", expected " << status << ":\n" << t.Dump();
    // The size test guards the two reads after it. The modes must stand directly below the exit
    // line, icanon first.
    if (r + 2 >= rows.size() || TrimEnd(rows[r + 1]) != "icanon" || TrimEnd(rows[r + 2]) != "echo")
      return testing::AssertionFailure() << "terminal not restored (icanon, echo):\n" << t.Dump();
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "no exit line:\n" << t.Dump();
}

testing::AssertionResult ShowsFailureReport(TmuxTerminal& t, std::string_view message, std::string_view operation) {
  std::string line = std::string(message) + " in keltoprn (" + std::string(operation) + ")";
  if (!t.WaitFor(line, 0, 0, 15s)) return testing::AssertionFailure() << "no report \"" << line << "\":\n" << t.Dump();
  auto rows = t.Rows();
  for (std::size_t r = 0; r + 2 < rows.size(); ++r) {
    // The whole row must match, which also pins the report to column 1.
    if (TrimEnd(rows[r]) != line) continue;
    if (TrimEnd(rows[r + 1]).empty() && TrimEnd(rows[r + 2]) == "Hit any key to return to system")
      return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "report not followed by an empty row and the key prompt:\n" << t.Dump();
}

}  // namespace kelto::e2e
