/*
 * Runs the console operations on one shared state that holds the screen model, the bound parts and
 * a half-delivered key. Text, colour and cursor calls alter the model and leave the terminal
 * alone, except that a bell sounds at once. Key waits and pauses first bring the terminal up to
 * date, so a prompt is visible before its answer is awaited. A binding must come before anything
 * that reaches the terminal, printer or processes.
 */
#include "console/console.hpp"

#include <stdexcept>
#include <utility>

#include "console/console_state.hpp"

namespace kelto::console {
namespace detail {

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

void ShowScreen() {
  auto& st = State();
  // Equal versions mean the terminal already has this model, so repeated calls between changes
  // cost no redraw.
  if (st.shownVersion == st.screen.Version()) return;
  st.terminal->Show(st.screen);
  st.shownVersion = st.screen.Version();
}

}  // namespace detail

using detail::State;

void BindConsole(const ConsoleParts& parts, std::string programName) {
  auto& st = State();
  // Replacing the whole state also drops a scan code WaitKey still held and forgets which version
  // was shown.
  st = detail::ConsoleState{};
  st.terminal = &parts.terminal;
  st.printer = &parts.printer;
  st.processes = &parts.processes;
  st.programName = std::move(programName);
}

// The initializer moves the old state out before the body lets BindConsole overwrite it.
ConsoleBinding::ConsoleBinding(const ConsoleParts& parts, std::string programName)
    : outer_(std::make_unique<detail::ConsoleState>(std::move(State()))) {
  BindConsole(parts, std::move(programName));
}

// Bindings nest and must end in reverse order, as each puts back the state it found.
ConsoleBinding::~ConsoleBinding() { State() = std::move(*outer_); }

Screen& ConsoleScreen() { return State().screen; }

namespace {

template <typename Part>
Part& Bound(Part* part) {
  if (!part) throw std::logic_error("console used before BindConsole");
  return *part;
}

}  // namespace

Backend& ConsoleBackend() { return Bound(State().terminal); }

PrinterSink& ConsolePrinter() { return Bound(State().printer); }

Processes& ConsoleProcesses() { return Bound(State().processes); }

const std::string& ProgramName() { return State().programName; }

void ClearScreen() { State().screen.Clear(); }

void SetColor(int fg, int bg, int /*border*/) { State().screen.SetColor(fg, bg); }

void Locate(int row, int col, int cursor, int start, int stop) {
  Screen& s = State().screen;
  // With one Keep the current coordinate fills in: Locate(5) from column 12 goes to 5, 12. With
  // two the cursor is not moved.
  if (row != Keep || col != Keep) s.MoveCursor(row == Keep ? s.CursorRow() : row, col == Keep ? s.CursorColumn() : col);
  if (cursor != Keep) s.SetCursorVisible(cursor != 0);
  // A start of 7 alone sets 7 to 7; a stop without a start is ignored.
  if (start != Keep) s.SetCursorShape(start, stop == Keep ? start : stop);
}

// The model's print calls return how many bells the text asked for; with 0 the terminal is never
// touched.
static void Ring(int bells) {
  for (int i = 0; i < bells; ++i) ConsoleBackend().Beep();
}

void PrintText(std::string_view text) { Ring(State().screen.PrintText(text)); }

void PrintLine(std::string_view text) { Ring(State().screen.PrintLine(text)); }

void PrintAt(int row, int col, int fg, int bg, std::string_view text, LineEnd end) {
  SetColor(fg, bg);
  Locate(row, col);
  if (end == LineEnd::NewLine)
    PrintLine(text);
  else
    PrintText(text);
}

void SetColor(ColorPair colors) { SetColor(colors.ForegroundCode(), colors.BackgroundCode()); }

void Locate(Place place) { Locate(place.row, place.column); }

void PrintAt(Place place, ColorPair colors, std::string_view text, LineEnd end) {
  PrintAt(place.row, place.column, colors.ForegroundCode(), colors.BackgroundCode(), text, end);
}

void ShowCursor() { Locate(Keep, Keep, 1); }

void ShowCursor(CursorShape shape) { Locate(Keep, Keep, 1, shape.start, shape.stop); }

void HideCursor() { Locate(Keep, Keep, 0); }

void PrintGlyphs(std::string_view text) {
  Screen& s = State().screen;
  for (char c : text) s.PutGlyph(static_cast<std::uint8_t>(c));
}

int CursorRow() { return State().screen.CursorRow(); }

int CursorColumn() { return State().screen.CursorColumn(); }

void Beep() { ConsoleBackend().Beep(); }

void ShowNow() { detail::ShowScreen(); }

void Pause() {
  detail::ShowScreen();
  ConsoleBackend().Pause();
}

Key ReadKey() {
  detail::ShowScreen();
  return ConsoleBackend().NextKey(false).value_or(Key{});
}

Key AwaitKey() {
  detail::ShowScreen();
  for (;;) {
    auto key = ConsoleBackend().NextKey(true);
    // A wait that ends with nothing or an empty key is simply repeated, so callers always get a
    // real key.
    if (key && !key->empty()) return *key;
  }
}

std::string WaitKey() {
  auto& st = State();
  // The held half goes out before any new wait: Up gives "\0", then "H" (72) on the next call.
  if (!st.pendingScan.empty()) return std::exchange(st.pendingScan, {});
  Key key = AwaitKey();
  if (IsExtended(key)) st.pendingScan = key.substr(1);
  return key.substr(0, 1);
}

}  // namespace kelto::console
