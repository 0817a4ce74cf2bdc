#include "console/line_entry.hpp"

#include <vector>

#include "console/console.hpp"
#include "console/console_state.hpp"
#include "text/input_items.hpp"

namespace kelto::console {
namespace {

struct Position {
  int row, col;
};

// Where each echoed character stands, following the scroll of rows 1-24 so
// Backspace finds it again even after the entry wrapped off the bottom.
class EchoTrail {
 public:
  explicit EchoTrail(const Screen& s) : scrolls_(s.ScrollCount()) {}
  void Follow(const Screen& s) {
    for (; scrolls_ < s.ScrollCount(); ++scrolls_)
      for (auto& p : cells_)
        if (p.row <= Screen::kScrollRows) --p.row;
  }
  void Push(const Screen& s) {
    cells_.push_back({s.CursorRow(), s.WrapPending() ? s.CursorColumn() : s.CursorColumn() - 1});
  }
  Position Pop() {
    Position p = cells_.back();
    cells_.pop_back();
    return p;
  }

 private:
  unsigned scrolls_;
  std::vector<Position> cells_;
};

bool IsTypedCharacter(const Key& key) {
  return (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) || IsTextKey(key);
}

// The line typed up to Enter; with escapes set, nothing when Esc is pressed
// (otherwise Esc is ignored like every other control key).
std::optional<std::string> ReadEntry(bool keepCursor, bool escapes = false) {
  Screen& s = ConsoleScreen();
  bool wasVisible = s.CursorVisible();
  s.SetCursorVisible(true);
  std::string text;
  EchoTrail trail(s);
  for (;;) {
    Key key = AwaitKey();
    trail.Follow(s);
    if (key == Key(1, kEnter)) break;
    if (escapes && key == Key(1, kEsc)) {
      s.SetCursorVisible(wasVisible);
      return std::nullopt;
    }
    if (key == Key(1, kBackspace)) {
      if (text.empty()) continue;
      text.pop_back();
      Position p = trail.Pop();
      s.MoveCursor(p.row, p.col);
      s.PutGlyph(' ');
      s.MoveCursor(p.row, p.col);
      continue;
    }
    if (!IsTypedCharacter(key)) continue;
    std::string_view letters = TextKeyLetters(key, kMaxEntry - text.size());
    if (letters.empty()) {
      Beep();
      continue;
    }
    for (char c : letters) {
      text.push_back(c);
      s.PutGlyph(static_cast<std::uint8_t>(c));
      trail.Follow(s);
      trail.Push(s);
    }
  }
  s.SetCursorVisible(wasVisible);
  if (!keepCursor) PrintLine();
  return text;
}

// The entry was not one item of the kind asked for: skip the row below it
// (or say "Overflow" there), "Redo from start", and enter again below.
void RedoFromStart(bool overflow) {
  PrintLine(overflow ? "Overflow" : "");
  PrintLine("Redo from start");
}

}  // namespace

std::string LineInput(bool keepCursor) { return *ReadEntry(keepCursor); }

std::optional<std::string> LineInputOrEscape(bool keepCursor) { return ReadEntry(keepCursor, true); }

std::string InputText() {
  for (;;) {
    if (auto item = text::ParseTextItem(*ReadEntry(false))) return *item;
    RedoFromStart(false);
  }
}

std::int16_t InputNumber() {
  for (;;) {
    text::NumberItem item = text::ParseNumberItem(*ReadEntry(false));
    if (item.status == text::NumberItem::Status::Ok) return item.value;
    RedoFromStart(item.status == text::NumberItem::Status::Overflow);
  }
}

}  // namespace kelto::console
