#include "label/job_steps.hpp"

#include <string>

#include "console/console.hpp"

namespace kelto::label {
namespace {

constexpr char kDoubleH = '\xCD';
constexpr char kDoubleV = '\xBA';

// A double-line box row: left corner, width fill characters, right corner.
std::string BoxRow(char left, char fill, int width, char right) {
  return left + std::string(width, fill) + right;
}

std::string FramedText(std::string_view inside) { return kDoubleV + std::string(inside) + kDoubleV; }

void LineAt(int row, int col, int fg, int bg, std::string_view text) {
  SetColor(fg, bg);
  Locate(row, col);
  PrintLine(text);
}

void TextAt(int row, int col, int fg, int bg, std::string_view text) {
  SetColor(fg, bg);
  Locate(row, col);
  PrintText(text);
}

constexpr int kMostCopies = 4;
constexpr int kFirstLineRow = 11;
constexpr int kFieldColumn = 22;

}  // namespace

void DrawJobHeader(std::string_view title, int titleColumn, std::string_view maximum) {
  SetColor(15, 1);
  ClearScreen();
  constexpr int kInner = 49;
  LineAt(1, 15, 15, 2, BoxRow('\xC9', kDoubleH, kInner, '\xBB'));
  LineAt(2, 15, 15, 2, FramedText(std::string(9, ' ') + "K E L T O      G E N E R A T O R" + std::string(8, ' ')));
  LineAt(3, 15, 15, 2, FramedText(std::string(kInner, ' ')));
  LineAt(4, 15, 15, 2, FramedText(" Maximum number of characters on each line is" + std::string(4, ' ')));
  LineAt(4, 62, 31, 4, maximum);
  LineAt(5, 15, 15, 2, BoxRow('\xC8', kDoubleH, kInner, '\xBC'));
  LineAt(3, titleColumn, 0, 2, title);
}

std::optional<std::int16_t> AskCopies() {
  LineAt(7, 21, 15, 1, "HOW MANY COPIES WOULD YOU LIKE?");
  TextAt(7, 53, 15, 4, "  ");
  LineAt(7, 55, 15, 1, " (1-4)");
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
  TextAt(9, 3, 7, 1, "Ruler (in inches): ");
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
    LineAt(rowOf(n), kFieldColumn, 15, 4, std::string(fieldWidth, ' '));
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
    case OutlineKind::Top: text = "| * \xDA" + std::string(w, '\xC4') + "\xBF * |"; break;
    case OutlineKind::Side: text = "| * \xB3" + std::string(w, ' ') + "\xB3 * |"; break;
    case OutlineKind::Bottom: text = "| * \xC0" + std::string(w, '\xC4') + "\xD9 * |"; break;
  }
  Locate(row, column);
  PrintText(text);
}

bool ConfirmPreview(int boxRow, std::string_view middleText) {
  constexpr int kInner = 21;
  TextAt(boxRow, 2, 15, 8, BoxRow('\xC9', kDoubleH, kInner, '\xBB'));
  TextAt(boxRow + 1, 2, 15, 8, FramedText(" THIS IS THE WAY THE "));
  TextAt(boxRow + 2, 2, 15, 8, middleText);
  TextAt(boxRow + 3, 2, 15, 8, FramedText("    IS THIS OK?      "));
  TextAt(boxRow + 4, 2, 15, 8, BoxRow('\xC8', kDoubleH, kInner, '\xBC'));
  // The "Y" is only the shown default; typing writes over it.
  LineAt(boxRow + 3, 18, 15, 4, "Y");
  Locate(boxRow + 3, 18);
  std::string answer = InputText();
  return answer != "N" && answer != "n";
}

void WaitForAlignment(std::string_view title) {
  SetColor(15, 1);
  ClearScreen();
  if (!title.empty()) LineAt(5, 12, 15, 1, title);
  constexpr int kInner = 24;
  LineAt(10, 28, 15, 1, BoxRow('\xC9', kDoubleH, kInner, '\xBB'));
  LineAt(11, 28, 15, 1, FramedText(" - Ensure PRINTER is ON "));
  LineAt(12, 28, 15, 1, FramedText(" - LABELS are ALIGNED   "));
  LineAt(13, 28, 15, 1, FramedText(" -" + std::string(22, ' ')));
  LineAt(14, 28, 15, 1, BoxRow('\xC8', kDoubleH, kInner, '\xBC'));
  LineAt(13, 32, 15, 4, "PRESS 'C' TO START");
  SetColor(15, 1);
  // The screen has no other way out: every other key is read and dropped.
  for (Key key; key != "C" && key != "c";) key = AwaitKey();
}

}  // namespace kelto::label
