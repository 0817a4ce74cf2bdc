#include "keltoadr/field_editor.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "model/index.hpp"
#include "text/ascii.hpp"
#include "text/cp437_literal.hpp"
#include "text/to_cp437.hpp"
#include "keltoadr/palette.hpp"

namespace kelto::keltoadr {
namespace {

constexpr int kFieldCount = static_cast<int>(std::tuple_size_v<FieldBuffer>);

// A field takes the text codes: 32-126, the letters and signs 128-254 (the
// files hold code page 437 bytes and the screen shows them, so a typed ü is
// kept, not dropped), and 21-26, which show their glyphs like letters do.
bool TypesText(const console::Key& key) {
  return key.size() == 1 ? text::IsCp437TextCode(static_cast<std::uint8_t>(key[0])) : console::IsTextKey(key);
}

class FieldEditor {
 public:
  FieldEditor(FieldBuffer& fields, int row, int column, EditMode mode)
      : fields_(fields), row_(row), mode_(mode), firstRow_(row), firstColumn_(column) {}

  EditEnd Run() {
    if (mode_ == EditMode::Insert)
      for (std::string& field : fields_) field.assign(field.size(), ' ');
    EnterField(0);
    while (!abandoned_ && field_ < kFieldCount) Handle(console::AwaitKey());
    return {abandoned_ ? EditResult::Abandoned : EditResult::Done, row_, mode_};
  }

 private:
  using Action = void (FieldEditor::*)();
  struct ExtendedAction {
    std::uint8_t scanCode;
    Action action;
  };

  std::string& Text() { return fields_[field_]; }
  int LastColumn() const { return firstColumn_ + width_ - 1; }
  int Column() const { return console::CursorColumn(); }
  std::size_t Position() const { return static_cast<std::size_t>(Column() - firstColumn_); }  // 0-based
  bool FieldIsFull() { return Text().back() != ' '; }
  void MoveCursor(int column) { console::Locate(console::Place{row_, std::min(column, LastColumn())}); }
  void ShowCursorShape() {
    console::ShowCursor(mode_ == EditMode::Insert ? console::kLineCursor : console::kBlockCursor);
  }

  // The caller's row variable always names the current field's row, and past
  // the last field the row below it. The text is left as it stands: a field
  // of nothing but spaces is empty already, and any other text, leading
  // spaces included, is what the screen shows and must not vanish unseen.
  void EnterField(int field) {
    field_ = field;
    row_ = firstRow_ + field;
    if (field_ >= kFieldCount) return;
    width_ = static_cast<int>(Text().size());
    console::Locate(console::Place{row_, firstColumn_});
    ShowCursorShape();
  }

  void Redraw() {
    console::Locate(console::Place{row_, firstColumn_});
    console::PrintGlyphs(Text());
  }

  void Handle(const console::Key& key) {
    if (console::IsExtended(key)) return HandleExtended(console::ScanCode(key));
    switch (key[0]) {
      case console::kEsc: abandoned_ = true; return;
      case console::kEnter: return FinishField();
      case console::kBackspace: return DeleteLeft();
      default: break;
    }
    if (TypesText(key)) Type(key);
    // Any other ordinary key, accepted or not, moves on from a full field.
    if (FieldIsFull()) {
      console::Beep();
      EnterField(field_ + 1);
    }
  }

  // Extended keys never run the full-field check; unlisted ones are ignored.
  void HandleExtended(std::uint8_t scanCode) {
    static constexpr ExtendedAction kActions[] = {
        {console::scan::kUp, &FieldEditor::PreviousField}, {console::scan::kDown, &FieldEditor::NextField},
        {console::scan::kPgUp, &FieldEditor::FirstField},  {console::scan::kPgDn, &FieldEditor::LastField},
        {console::scan::kLeft, &FieldEditor::Left},        {console::scan::kRight, &FieldEditor::Right},
        {console::scan::kHome, &FieldEditor::Home},        {console::scan::kEnd, &FieldEditor::End},
        {console::scan::kDel, &FieldEditor::DeleteUnder},  {console::scan::kIns, &FieldEditor::ToggleMode},
    };
    for (const ExtendedAction& entry : kActions)
      if (entry.scanCode == scanCode) return (this->*entry.action)();
  }

  bool Inserts() { return mode_ == EditMode::Insert && text::TrimEnd(Text()).size() < Text().size(); }

  // Places from the cursor that typing can fill: up to the last column, and
  // in insert mode no more than the spaces at the end that drop out.
  std::size_t Room() {
    std::size_t room = Text().size() - Position();
    return Inserts() ? std::min(room, Text().size() - text::TrimEnd(Text()).size()) : room;
  }

  // A text key's letters go in together when they fit, else its one letter.
  void Type(const console::Key& key) {
    for (char c : console::TextKeyLetters(key, Room())) Type(c);
  }

  void Type(char c) {
    if (Inserts())
      InsertCharacter(c);
    else
      OverwriteCharacter(c);
  }

  // The field's last position is a space, so dropping it keeps the width.
  void InsertCharacter(char c) {
    int column = Column();
    Text().insert(Position(), 1, c);
    Text().pop_back();
    console::Locate(console::Place{row_, firstColumn_});
    console::PrintGlyphs(text::TrimEnd(Text()));
    MoveCursor(column + 1);
  }

  void OverwriteCharacter(char c) {
    int column = Column();
    Text()[Position()] = c;
    console::PrintText(std::string_view(&c, 1));
    MoveCursor(column + 1);
  }

  void FinishField() {
    Redraw();
    EnterField(field_ + 1);
  }

  // Removes the character at position, closing up the rest and padding with a
  // space; the cursor ends on column.
  void RemoveAt(std::size_t position, int column) {
    Text().erase(position, 1);
    Text().push_back(' ');
    Redraw();
    console::Locate(console::Place{row_, column});
  }

  void DeleteLeft() {
    int column = Column();
    if (column == firstColumn_) return;
    RemoveAt(Position() - 1, column - 1);
  }

  void DeleteUnder() { RemoveAt(Position(), Column()); }

  void PreviousField() { EnterField(field_ == 0 ? kFieldCount - 1 : field_ - 1); }
  void NextField() { EnterField((field_ + 1) % kFieldCount); }
  void FirstField() { EnterField(0); }
  void LastField() { EnterField(kFieldCount - 1); }

  void Left() {
    if (Column() == firstColumn_) return console::Beep();
    MoveCursor(Column() - 1);
  }

  void Right() {
    if (Column() == LastColumn()) return console::Beep();
    MoveCursor(Column() + 1);
  }

  void Home() { MoveCursor(firstColumn_); }

  void End() {
    std::size_t space = Text().find(' ', Position());
    MoveCursor(space == std::string::npos ? LastColumn() : firstColumn_ + static_cast<int>(space));
  }

  void ToggleMode() {
    mode_ = mode_ == EditMode::Insert ? EditMode::Overwrite : EditMode::Insert;
    ShowCursorShape();
  }

  FieldBuffer& fields_;
  int row_;
  EditMode mode_;
  const int firstRow_;
  const int firstColumn_;
  int field_ = 0;  // 0-based; kFieldCount once past the last field
  int width_ = 0;
  bool abandoned_ = false;
};

}  // namespace

EditEnd EditFields(FieldBuffer& fields, int row, int column, EditMode mode) {
  return FieldEditor(fields, row, column, mode).Run();
}

void ShowEditKeysLine() {
  constexpr std::string_view line =
      "CURSOR KEYS:<↑> <↓> <←> <→> <INS> <DEL> <HOME> <END> <PGUP> <PGDN> ;<ESC> aborts"_cp437;
  console::SetColor(kStatusLine);
  console::Locate(console::Place{25, 1});
  console::PrintText(line);
}

}  // namespace kelto::keltoadr
