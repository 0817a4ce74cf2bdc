#include "keltoprn/job_steps.hpp"

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"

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
  SetColor(15, 1);
  ClearScreen();
  constexpr int kInner = 49;
  PrintAt(1, 15, 15, 2, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), LineEnd::NewLine);
  PrintAt(2, 15, 15, 2, FramedText(std::string(9, ' ') + "K E L T O      G E N E R A T O R" + std::string(8, ' ')), LineEnd::NewLine);
  PrintAt(3, 15, 15, 2, FramedText(std::string(kInner, ' ')), LineEnd::NewLine);
  PrintAt(4, 15, 15, 2, FramedText(" Maximum number of characters on each line is" + std::string(4, ' ')), LineEnd::NewLine);
  PrintAt(4, 62, 31, 4, maximum, LineEnd::NewLine);
  PrintAt(5, 15, 15, 2, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph), LineEnd::NewLine);
  PrintAt(3, titleColumn, 0, 2, title, LineEnd::NewLine);
}

std::optional<std::int16_t> AskCopies() {
  PrintAt(7, 21, 15, 1, "HOW MANY COPIES WOULD YOU LIKE?", LineEnd::NewLine);
  PrintAt(7, 53, 15, 4, "  ");
  PrintAt(7, 55, 15, 1, " (1-4)", LineEnd::NewLine);
  SetColor(15, 4);
  Locate(7, 53);
  std::int16_t copies = InputNumber();
  if (copies <= kMostCopies) return copies;
  Locate(9, 8);
  PrintText("You can only print up to 4 labels at a time.  Please try again.");
  Pause();
  return std::nullopt;
}

std::vector<std::string> EnterLabelLines(int lineCount, int rowStep, int fieldWidth, std::string_view ruler) {
  // The ruler starts at the entry fields' first column, so its marks stand
  // over the positions of the typed characters.
  PrintAt(9, 3, 7, 1, "Ruler (in inches): ");
  SetColor(0, 7);
  PrintLine(ruler);
  auto rowOf = [&](int n) { return kFirstLineRow + (n - 1) * rowStep; };
  SetColor(15, 1);
  for (int n = 1; n <= lineCount; ++n) {
    Locate(rowOf(n), 5);
    PrintLine("TEXT FOR LINE " + std::to_string(n) + ":");
  }
  std::vector<std::string> lines;
  for (int n = 1; n <= lineCount; ++n) {
    // A field is drawn only when its line is due. It does not limit the
    // entry: typing may run past its end and nothing is cut.
    PrintAt(rowOf(n), kFieldColumn, 15, 4, std::string(fieldWidth, ' '), LineEnd::NewLine);
    SetColor(15, 1);
    Locate(rowOf(n), kFieldColumn);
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
  Locate(row, column);
  PrintText(text);
}

bool ConfirmPreview(int boxRow, std::string_view middleText) {
  constexpr int kInner = 21;
  PrintAt(boxRow, 2, 15, 8, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph));
  PrintAt(boxRow + 1, 2, 15, 8, FramedText(" THIS IS THE WAY THE "));
  PrintAt(boxRow + 2, 2, 15, 8, middleText);
  PrintAt(boxRow + 3, 2, 15, 8, FramedText("    IS THIS OK?      "));
  PrintAt(boxRow + 4, 2, 15, 8, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph));
  // The "Y" is only the shown default; typing writes over it.
  PrintAt(boxRow + 3, 18, 15, 4, "Y", LineEnd::NewLine);
  Locate(boxRow + 3, 18);
  std::string answer = InputText();
  return answer != "N" && answer != "n";
}

void WaitForAlignment(std::string_view title) {
  SetColor(15, 1);
  ClearScreen();
  if (!title.empty()) PrintAt(5, 12, 15, 1, title, LineEnd::NewLine);
  constexpr int kInner = 24;
  PrintAt(10, 28, 15, 1, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), LineEnd::NewLine);
  PrintAt(11, 28, 15, 1, FramedText(" - Ensure PRINTER is ON "), LineEnd::NewLine);
  PrintAt(12, 28, 15, 1, FramedText(" - LABELS are ALIGNED   "), LineEnd::NewLine);
  PrintAt(13, 28, 15, 1, FramedText(" -" + std::string(22, ' ')), LineEnd::NewLine);
  PrintAt(14, 28, 15, 1, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph), LineEnd::NewLine);
  PrintAt(13, 32, 15, 4, "PRESS 'C' TO START", LineEnd::NewLine);
  SetColor(15, 1);
  // The screen has no other way out: every other key is read and dropped.
  for (Key key; key != "C" && key != "c";) key = AwaitKey();
}

}  // namespace kelto::label
