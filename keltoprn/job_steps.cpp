#include "keltoprn/job_steps.hpp"

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::label {
namespace {

constexpr char kDoubleH = "═"_glyph;
constexpr char kDoubleV = "║"_glyph;

// A double-line box row: left corner, width fill characters, right corner.
std::string BoxRow(char left, char fill, int width, char right) {
  return left + std::string(width, fill) + right;
}

std::string FramedText(std::string_view inside) { return kDoubleV + std::string(inside) + kDoubleV; }

constexpr int kMostCopies = 4;
constexpr int kFirstLineRow = 11;
constexpr int kFieldColumn = 22;

}  // namespace

void DrawJobHeader(std::string_view title, int titleColumn, std::string_view maximum) {
  SetColor(kScreen);
  ClearScreen();
  constexpr int kInner = 49;
  constexpr Place box{1, 15};
  PrintAt(box, kHeaderBox, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), LineEnd::NewLine);
  PrintAt(box.Down(1), kHeaderBox, FramedText(std::string(9, ' ') + "K E L T O      G E N E R A T O R" + std::string(8, ' ')), LineEnd::NewLine);
  PrintAt(box.Down(2), kHeaderBox, FramedText(std::string(kInner, ' ')), LineEnd::NewLine);
  PrintAt(box.Down(3), kHeaderBox, FramedText(" Maximum number of characters on each line is" + std::string(4, ' ')), LineEnd::NewLine);
  PrintAt(Place{4, 62}, kHeaderMaximum, maximum, LineEnd::NewLine);
  PrintAt(box.Down(4), kHeaderBox, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph), LineEnd::NewLine);
  PrintAt(Place{3, titleColumn}, kHeaderTitle, title, LineEnd::NewLine);
}

std::optional<std::int16_t> AskCopies() {
  constexpr Place field{7, 53};
  PrintAt(Place{7, 21}, kScreen, "HOW MANY COPIES WOULD YOU LIKE?", LineEnd::NewLine);
  PrintAt(field, kField, "  ");
  PrintAt(Place{7, 55}, kScreen, " (1-4)", LineEnd::NewLine);
  SetColor(kField);
  Locate(field);
  std::int16_t copies = InputNumber();
  if (copies <= kMostCopies) return copies;
  Locate(Place{9, 8});
  PrintText("You can only print up to 4 labels at a time.  Please try again.");
  Pause();
  return std::nullopt;
}

std::vector<std::string> EnterLabelLines(int lineCount, int rowStep, int fieldWidth, std::string_view ruler) {
  // The ruler starts at the entry fields' first column, so its marks stand
  // over the positions of the typed characters.
  PrintAt(Place{9, 3}, kRulerCaption, "Ruler (in inches): ");
  SetColor(kRuler);
  PrintLine(ruler);
  auto rowOf = [&](int n) { return kFirstLineRow + (n - 1) * rowStep; };
  SetColor(kScreen);
  for (int n = 1; n <= lineCount; ++n) {
    Locate(Place{rowOf(n), 5});
    PrintLine("TEXT FOR LINE " + std::to_string(n) + ":");
  }
  std::vector<std::string> lines;
  for (int n = 1; n <= lineCount; ++n) {
    // A field is drawn only when its line is due. It does not limit the
    // entry: typing may run past its end and nothing is cut.
    const Place field{rowOf(n), kFieldColumn};
    PrintAt(field, kField, std::string(fieldWidth, ' '), LineEnd::NewLine);
    SetColor(kScreen);
    Locate(field);
    lines.push_back(LineInput());
  }
  return lines;
}

void DrawLabelOutline(OutlineKind kind, int row, int column, int innerWidth) {
  const auto w = static_cast<std::size_t>(innerWidth);
  std::string text;
  switch (kind) {
    case OutlineKind::Strip: text = "| *" + std::string(w + 4, ' ') + "* |"; break;
    case OutlineKind::Top: text = std::string("| * ┌"_cp437) + std::string(w, "─"_glyph) + std::string("┐ * |"_cp437); break;
    case OutlineKind::Side: text = std::string("| * │"_cp437) + std::string(w, ' ') + std::string("│ * |"_cp437); break;
    case OutlineKind::Bottom: text = std::string("| * └"_cp437) + std::string(w, "─"_glyph) + std::string("┘ * |"_cp437); break;
  }
  Locate(Place{row, column});
  PrintText(text);
}

bool ConfirmPreview(int boxRow, std::string_view middleText) {
  constexpr int kInner = 21;
  const Place box{boxRow, 2};
  PrintAt(box, kConfirmBox, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph));
  PrintAt(box.Down(1), kConfirmBox, FramedText(" THIS IS THE WAY THE "));
  PrintAt(box.Down(2), kConfirmBox, middleText);
  PrintAt(box.Down(3), kConfirmBox, FramedText("    IS THIS OK?      "));
  PrintAt(box.Down(4), kConfirmBox, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph));
  // The "Y" is only the shown default; typing writes over it.
  const Place defaultAnswer = box.Down(3).Right(16);
  PrintAt(defaultAnswer, kField, "Y", LineEnd::NewLine);
  Locate(defaultAnswer);
  std::string answer = InputText();
  return answer != "N" && answer != "n";
}

void WaitForAlignment(std::string_view title) {
  SetColor(kScreen);
  ClearScreen();
  if (!title.empty()) PrintAt(Place{5, 12}, kScreen, title, LineEnd::NewLine);
  constexpr int kInner = 24;
  constexpr Place box{10, 28};
  PrintAt(box, kScreen, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), LineEnd::NewLine);
  PrintAt(box.Down(1), kScreen, FramedText(" - Ensure PRINTER is ON "), LineEnd::NewLine);
  PrintAt(box.Down(2), kScreen, FramedText(" - LABELS are ALIGNED   "), LineEnd::NewLine);
  PrintAt(box.Down(3), kScreen, FramedText(" -" + std::string(22, ' ')), LineEnd::NewLine);
  PrintAt(box.Down(4), kScreen, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph), LineEnd::NewLine);
  PrintAt(box.Down(3).Right(4), kStartPrompt, "PRESS 'C' TO START", LineEnd::NewLine);
  SetColor(kScreen);
  // The screen has no other way out: every other key is read and dropped.
  for (Key key; key != "C" && key != "c";) key = AwaitKey();
}

}  // namespace kelto::label
