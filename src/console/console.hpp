#pragma once
// The console operations both programs call, one name each, working on one
// emulated screen and one backend. Every screen operation changes only the
// Screen model; the backend shows it whenever the program waits (for a key
// or in Pause), so a whole screen reaches the terminal in one update.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/printer_sink.hpp"
#include "console/processes.hpp"
#include "console/hangup.hpp"
#include "system/failure.hpp"
#include "console/keys.hpp"
#include "console/color.hpp"
#include "console/place.hpp"
#include "console/screen.hpp"

namespace kelto::console {

namespace detail {
struct ConsoleState;
}

// What the console works through: the terminal, the printer and the
// processes around the program.
struct ConsoleParts {
  Backend& terminal;
  PrinterSink& printer;
  Processes& processes;
};

// Binds the console to its parts and starts afresh: a new screen in 7 on 0,
// no pending key, no printout open. programName is used in failure reports.
void BindConsole(const ConsoleParts& parts, std::string programName);

// BindConsole for a scope: the console as it was before (unbound, or bound
// to other parts) comes back when the binding ends, so the console never
// points at parts that are gone.
class ConsoleBinding {
 public:
  ConsoleBinding(const ConsoleParts& parts, std::string programName);
  ~ConsoleBinding();
  ConsoleBinding(const ConsoleBinding&) = delete;
  ConsoleBinding& operator=(const ConsoleBinding&) = delete;

 private:
  std::unique_ptr<detail::ConsoleState> outer_;
};

Screen& ConsoleScreen();
Backend& ConsoleBackend();
PrinterSink& ConsolePrinter();
Processes& ConsoleProcesses();
const std::string& ProgramName();

// ----- screen -----
inline constexpr int Keep = -1;  // an omitted argument of Locate

void ClearScreen();
void SetColor(int fg, int bg, int border = Keep);  // the border has no effect
// Omitted arguments (Keep) stay unchanged; cursor 1 shows it, 0 hides it;
// start without stop sets both.
void Locate(int row, int col = Keep, int cursor = Keep, int start = Keep, int stop = Keep);
void PrintText(std::string_view text);
void PrintLine(std::string_view text = "");
// SetColor, Locate and PrintText (or PrintLine, with LineEnd::NewLine) in
// one: how the screens write a piece of text in its place and colours.
enum class LineEnd { Stay, NewLine };
void PrintAt(int row, int col, int fg, int bg, std::string_view text, LineEnd end = LineEnd::Stay);
// The forms the screens use: the same operations, with the place and the
// colours named.
void SetColor(ColorPair colors);
void Locate(Place place);
void PrintAt(Place place, ColorPair colors, std::string_view text, LineEnd end = LineEnd::Stay);
// The cursor's scan lines within its cell, from 0 (top) to 7 (bottom).
struct CursorShape {
  int start;
  int stop;
};
inline constexpr CursorShape kLineCursor{7, 7};
inline constexpr CursorShape kBlockCursor{0, 7};
// Locate's cursor arguments by name: shown, shown in a shape, hidden.
void ShowCursor();
void ShowCursor(CursorShape shape);
void HideCursor();
// Writes text as PrintText does, but every byte as its glyph, control codes
// included: for record fields, which are data, so a damaged record cannot
// ring the bell or move the cursor about the screen.
void PrintGlyphs(std::string_view text);
int CursorRow();
int CursorColumn();
void Beep();
void Pause();
// Brings the terminal up to date at once, for a notice shown while the
// program works without waiting for a key.
void ShowNow();

// ----- keys -----
// Never waits: "", one character, or 0 and the scan code of an extended key.
Key ReadKey();
// ReadKey polled until it gives a key, blocking in the operating system
// meanwhile (an idle program uses no CPU).
Key AwaitKey();
// Waits; returns one character. An extended key gives "\0" first and its
// scan code on the next call.
std::string WaitKey();

// ----- line entry (line_entry.cpp) -----
// keepCursor: the form that leaves the cursor behind the entry instead of
// moving on as PrintLine does after Enter.
std::string LineInput(bool keepCursor = false);
// LineInput that Esc abandons: nothing is returned, the cursor stays where
// the typing left it.
std::optional<std::string> LineInputOrEscape(bool keepCursor = false);
std::string InputText();
std::int16_t InputNumber();

// ----- printer (printer_channel.cpp) -----
void PrinterText(std::string_view bytes);
void PrinterLine(std::string_view bytes = "");
void OpenPrinter(std::string_view device = "LPT1:");
void ClosePrinter();  // ends the printout under way, if any
// What the next printout is ("standard label"): with the program's name it
// titles the printout where the printer keeps titles (a print queue's job).
void NamePrintout(std::string_view job);
// ClosePrinter for a way out or an abandoned operation: a printer that
// fails while closing has nothing more to report.
void AbandonPrintout();

// ----- processes (process.cpp) -----
void StartShell();
[[noreturn]] void RunProgram(std::string_view name);
[[noreturn]] void EndProgram(int status = 0);
// The failure report: a new line, the message and where it happened, an
// empty line, "Hit any key to return to system", a key, the end (status 1).
[[noreturn]] void ReportFailure(const sys::Failure& failure);

}  // namespace kelto::console
