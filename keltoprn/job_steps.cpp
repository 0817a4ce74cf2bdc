/*
 * Paints boxes, prompts and fields at fixed screen places and reads the answers, with nothing kept
 * between calls except the console's own colours and cursor. Frames are built as plain strings and
 * later pieces are written over them, so the drawing order within a step matters. The header and
 * the alignment screen clear the screen; the other steps draw over what is already there. A
 * refusal reaches the calling job as an empty optional or as false, and the job decides whether to
 * run the pass again.
 */
#include "keltoprn/job_steps.hpp"

#include <string>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {
namespace {

constexpr char kDoubleH = "═"_glyph;
constexpr char kDoubleV = "║"_glyph;

// A double-line box row: left corner, width fill characters, right corner.
std::string BoxRow(char left, char fill, int width, char right) { return left + std::string(width, fill) + right; }

// Adds one border character on each side and does not pad, so the inside must already have the
// box's inner width or the right border falls out of line.
std::string FramedText(std::string_view inside) { return kDoubleV + std::string(inside) + kDoubleV; }

constexpr int kMostCopies = 4;
constexpr int kFirstLineRow = 11;
constexpr int kFieldColumn = 22;

}  // namespace

// The frame goes first and the two variable texts are then written over its blank parts. The
// inside spans columns 16 to 64, so a title must fit between them: 45 characters from column 18
// end at column 62.
void DrawJobHeader(std::string_view title, int titleColumn, std::string_view maximum) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  constexpr int kInner = 49;
  constexpr console::Place box{1, 15};
  console::PrintAt(box, kHeaderBox, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), console::LineEnd::NewLine);
  console::PrintAt(box.Down(1), kHeaderBox,
                   FramedText(std::string(9, ' ') + "K E L T O      G E N E R A T O R" + std::string(8, ' ')),
                   console::LineEnd::NewLine);
  console::PrintAt(box.Down(2), kHeaderBox, FramedText(std::string(kInner, ' ')), console::LineEnd::NewLine);
  console::PrintAt(box.Down(3), kHeaderBox,
                   FramedText(" Maximum number of characters on each line is" + std::string(4, ' ')),
                   console::LineEnd::NewLine);
  // The row text ends at column 60, and the 2 characters take columns 62 and 63 of the four blanks
  // after it.
  console::PrintAt(console::Place{4, 62}, kHeaderMaximum, maximum, console::LineEnd::NewLine);
  console::PrintAt(box.Down(4), kHeaderBox, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph), console::LineEnd::NewLine);
  console::PrintAt(console::Place{3, titleColumn}, kHeaderTitle, title, console::LineEnd::NewLine);
}

std::optional<std::int16_t> AskCopies() {
  constexpr console::Place field{7, 53};
  console::PrintAt(console::Place{7, 21}, console::kScreen, "HOW MANY COPIES WOULD YOU LIKE?",
                   console::LineEnd::NewLine);
  console::PrintAt(field, kField, "  ");
  console::PrintAt(console::Place{7, 55}, console::kScreen, " (1-4)", console::LineEnd::NewLine);
  console::SetColor(kField);
  console::Locate(field);
  std::int16_t copies = console::InputNumber();
  // A count of 0 still comes back as a filled optional, so the caller has to test for presence and
  // not for the number.
  if (copies <= kMostCopies) return copies;
  console::Locate(console::Place{9, 8});
  console::PrintText("You can only print up to 4 labels at a time.  Please try again.");
  console::Pause();
  return std::nullopt;
}

std::vector<std::string> EnterLabelLines(int lineCount, int rowStep, int fieldWidth, std::string_view ruler) {
  // The ruler starts at the entry fields' first column, so its marks stand
  // over the positions of the typed characters.
  console::PrintAt(console::Place{9, 3}, kRulerCaption, "Ruler (in inches): ");
  console::SetColor(kRuler);
  // The caption's 19 characters fill columns 3 to 21, which leaves the cursor at column 22, where
  // the ruler must begin. Changing the caption's length shifts the ruler off the fields.
  console::PrintLine(ruler);
  auto rowOf = [&](int n) { return kFirstLineRow + (n - 1) * rowStep; };
  console::SetColor(console::kScreen);
  for (int n = 1; n <= lineCount; ++n) {
    console::Locate(console::Place{rowOf(n), 5});
    // With a one-digit number the caption takes columns 5 to 20, one blank short of the field.
    console::PrintLine("TEXT FOR LINE " + std::to_string(n) + ":");
  }
  std::vector<std::string> lines;
  for (int n = 1; n <= lineCount; ++n) {
    // A field is drawn only when its line is due. It does not limit the
    // entry: typing may run past its end and nothing is cut.
    const console::Place field{rowOf(n), kFieldColumn};
    console::PrintAt(field, kField, std::string(fieldWidth, ' '), console::LineEnd::NewLine);
    console::SetColor(console::kScreen);
    console::Locate(field);
    lines.push_back(console::LineInput());
  }
  return lines;
}

void DrawLabelOutline(OutlineKind kind, int row, int column, int innerWidth) {
  // The width must not be negative, since the cast would turn it into a huge repeat count.
  const auto w = static_cast<std::size_t>(innerWidth);
  std::string text;
  switch (kind) {
    // Four more blanks stand in for the corner and the blank beside it on each side, so the
    // asterisks line up with the other kinds: for a width of 24 both forms give 34 characters.
    case OutlineKind::Strip: text = "| *" + std::string(w + 4, ' ') + "* |"; break;
    case OutlineKind::Top:
      text = std::string("| * ┌"_cp437) + std::string(w, "─"_glyph) + std::string("┐ * |"_cp437);
      break;
    case OutlineKind::Side: text = std::string("| * │"_cp437) + std::string(w, ' ') + std::string("│ * |"_cp437); break;
    case OutlineKind::Bottom:
      text = std::string("| * └"_cp437) + std::string(w, "─"_glyph) + std::string("┘ * |"_cp437);
      break;
  }
  console::Locate(console::Place{row, column});
  console::PrintText(text);
}

bool ConfirmPreview(int boxRow, std::string_view middleText) {
  constexpr int kInner = 21;
  const console::Place box{boxRow, 2};
  console::PrintAt(box, kConfirmBox, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph));
  console::PrintAt(box.Down(1), kConfirmBox, FramedText(" THIS IS THE WAY THE "));
  // Unlike the other rows this text is not framed here: it must bring its own borders and be 23
  // characters long.
  console::PrintAt(box.Down(2), kConfirmBox, middleText);
  console::PrintAt(box.Down(3), kConfirmBox, FramedText("    IS THIS OK?      "));
  console::PrintAt(box.Down(4), kConfirmBox, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph));
  // The "Y" is only the shown default; typing writes over it.
  const console::Place defaultAnswer = box.Down(3).Right(16);
  // Column 18, the blank right after the question mark.
  console::PrintAt(defaultAnswer, kField, "Y", console::LineEnd::NewLine);
  console::Locate(defaultAnswer);
  std::string answer = console::InputText();
  // The whole entry is compared, so an empty answer accepts the preview, and so does "no".
  return answer != "N" && answer != "n";
}

void WaitForAlignment(std::string_view title) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  if (!title.empty()) console::PrintAt(console::Place{5, 12}, console::kScreen, title, console::LineEnd::NewLine);
  constexpr int kInner = 24;
  constexpr console::Place box{10, 28};
  console::PrintAt(box, console::kScreen, BoxRow("╔"_glyph, kDoubleH, kInner, "╗"_glyph), console::LineEnd::NewLine);
  console::PrintAt(box.Down(1), console::kScreen, FramedText(" - Ensure PRINTER is ON "), console::LineEnd::NewLine);
  console::PrintAt(box.Down(2), console::kScreen, FramedText(" - LABELS are ALIGNED   "), console::LineEnd::NewLine);
  console::PrintAt(box.Down(3), console::kScreen, FramedText(" -" + std::string(22, ' ')), console::LineEnd::NewLine);
  console::PrintAt(box.Down(4), console::kScreen, BoxRow("╚"_glyph, kDoubleH, kInner, "╝"_glyph),
                   console::LineEnd::NewLine);
  // Written separately to give the prompt its own colours; it starts at column 32, after the dash
  // and a blank in the row drawn above.
  console::PrintAt(box.Down(3).Right(4), kStartPrompt, "PRESS 'C' TO START", console::LineEnd::NewLine);
  console::SetColor(console::kScreen);
  // The screen has no other way out: every other key is read and dropped.
  for (console::Key key; key != "C" && key != "c";) key = console::AwaitKey();
}

}  // namespace kelto::keltoprn
