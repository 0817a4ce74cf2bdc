// The standard, double-size and compressed jobs driven whole: the printer
// bytes of each style, the screens of each step, and the fresh pass after a
// refused count or preview.

#include <algorithm>
#include <string>
#include <vector>

#include "keltoprn/label_jobs.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoprn {
namespace {

using Job = void (*)();

// Each text followed by CR LF, as PrinterLine sends it.
std::string Crlf(const std::vector<std::string>& lines) {
  // An empty text still gives its "\r\n", so a label line left blank keeps its height on paper.
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Typing for one whole pass: the count, each line, the preview answer.
std::string PassKeys(const std::string& copies, const std::vector<std::string>& lines, const std::string& answer = "") {
  // PassKeys("1", {"a"}, "y") gives "1<Enter>a<Enter>y<Enter>". With no answer the last Enter
  // alone takes the Y that the preview's box already holds. The printer-ready key is not included,
  // so callers that go on to print add "C" or "c".
  std::string keys = copies + "<Enter>";
  for (const auto& line : lines) keys += line + "<Enter>";
  return keys + answer + "<Enter>";
}

// Sixty characters, more than the 25 or 50 cells of an entry field. The printer is still expected
// to receive all of them, so entry must not cut a line at the field's edge.
const std::string kSixty = "123456789,123456789,123456789,123456789,123456789,123456789,";
// The lines cover what input handling could spoil: leading blanks, a comma inside the text, an
// empty line and one longer than the field.
const std::vector<std::string> kFour = {"  Leading blanks", "Smith, John", "", kSixty};
const std::vector<std::string> kEight = {"one", "", "  three, 3", "four", "five", "six", kSixty, "eight"};

struct PrintCase {
  const char* name;
  Job job;
  std::string keys;  // the whole job, printer-ready key included
  std::string bytes;
  // Counted by hand and compared with bytes, not with the printer, as a guard on the expected
  // strings themselves. One compressed label has 8 lines and 2 blank ones, plus the line before
  // and the line after: 12.
  int lineEnds;
};

// A printout is titled with the program (the fixture's "test") and the style.
std::string TitleOf(Job job) {
  // Jobs are plain functions, so their addresses tell them apart. Anything but the first two is
  // titled as compressed, so a further job needs its own line here.
  if (job == StandardLabelJob) return "test standard label";
  if (job == DoubleSizeLabelJob) return "test double-size label";
  return "test compressed label";
}

// Joins the console fixture, which supplies backend and the screen helpers, with one PrintCase per
// test.
class LinedPrintTest : public test::ConsoleTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(LinedPrintTest, SendsExactlyTheStylesBytes) {
  const PrintCase& c = GetParam();
  backend.Type(c.keys);
  // Runs to its end: a job that asked for more keys than the case holds would throw
  // ScriptExhausted here, and one that asked for fewer leaves some for the next check.
  c.job();
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(backend.PrinterBytes(), c.bytes);
  std::size_t ends = 0;
  // Moves on by 2, the length of the pair just found, so each line end counts once.
  for (auto at = c.bytes.find("\r\n"); at != std::string::npos; at = c.bytes.find("\r\n", at + 2)) ++ends;
  EXPECT_EQ(ends, static_cast<std::size_t>(c.lineEnds));
  // One printout per job, closed when the job is done.
  EXPECT_EQ(backend.Printouts(), c.bytes.empty() ? 0 : 1);
  if (!c.bytes.empty()) {
    EXPECT_EQ(backend.PrintoutTitles(), std::vector<std::string>{TitleOf(c.job)});
  }
  EXPECT_FALSE(backend.PrinterIsOpen());
}

// Two empty lines follow each label, so a four-line label takes 6 lines of paper and the next copy
// starts at the same place on its own label.
const std::string kFourLabel = Crlf(kFour) + "\r\n\r\n";
const std::string kEightLabel = Crlf(kEight) + "\r\n\r\n";

// The style's opening and closing lines go out once around all copies, not once per label: four
// compressed labels make 4 x 10 + 2 = 42 line ends. An empty count prints no labels, just as 0
// does, and the answer "NO" at the preview still prints.
INSTANTIATE_TEST_SUITE_P(
    Styles, LinedPrintTest,
    ::testing::Values(PrintCase{"StandardNone", StandardLabelJob, PassKeys("0", kFour) + "C", "", 0},
                      PrintCase{"StandardOne", StandardLabelJob, PassKeys("1", kFour, "y") + "c", kFourLabel, 6},
                      PrintCase{"StandardFour", StandardLabelJob, PassKeys("4", kFour, "NO") + "C",
                                Times(kFourLabel, 4), 24},
                      PrintCase{"DoubleNone", DoubleSizeLabelJob, PassKeys("", kFour) + "C", "\x1BW1\r\n\x1BW0\r\n", 2},
                      PrintCase{"DoubleOne", DoubleSizeLabelJob, PassKeys("1", kFour) + "c",
                                "\x1BW1\r\n" + kFourLabel + "\x1BW0\r\n", 8},
                      PrintCase{"CompressedOne", CompressedLabelJob, PassKeys("1", kEight) + "C",
                                "\x1B\x0F\r\n" + kEightLabel + "\x12\r\n", 12},
                      PrintCase{"CompressedFour", CompressedLabelJob, PassKeys("4", kEight) + "C",
                                "\x1B\x0F\r\n" + Times(kEightLabel, 4) + "\x12\r\n", 42}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// What differs between the entry screens of the three styles. The ruler is as long as fieldWidth,
// 50 or 25 characters, so each mark stands above the field column it measures.
struct EntryCase {
  const char* name;
  Job job;
  std::string title;
  int titleColumn;
  std::string maximum;
  std::string ruler;
  // Entry i is the screen row of line i + 1; rows from 11 to 20 that are not listed must have no
  // caption.
  std::vector<int> captionRows;
  int fieldWidth;
};

class LinedEntryTest : public test::ConsoleTest, public ::testing::WithParamInterface<EntryCase> {};

// Stopped while line 1 is due: the header and the copies prompt stay above
// the ruler, every caption is up and only the first field is drawn.
TEST_P(LinedEntryTest, HeaderRulerAndCaptions) {
  const EntryCase& c = GetParam();
  backend.Type("2<Enter>");
  EXPECT_THROW(c.job(), console::ScriptExhausted);
  const int titleEnd = c.titleColumn + static_cast<int>(c.title.size()) - 1;
  EXPECT_EQ(Row(3, c.titleColumn, titleEnd), c.title);
  EXPECT_EQ(Colors(3, c.titleColumn, titleEnd), "0,2");
  EXPECT_EQ(Row(4, 61, 65), " " + c.maximum + " \xBA");
  // Foreground 31 is 15 with blinking, 16 added. The range covers just the two digits of the
  // maximum.
  EXPECT_EQ(Colors(4, 62, 63), "31,4");
  EXPECT_EQ(Row(7, 21, 60), "HOW MANY COPIES WOULD YOU LIKE? 2  (1-4)");
  // The words before the ruler take 19 columns from column 3, so the ruler starts at 22, where the
  // entry fields start too.
  const int rulerEnd = 21 + static_cast<int>(c.ruler.size());
  EXPECT_EQ(Row(9, 3, rulerEnd), "Ruler (in inches): " + c.ruler);
  EXPECT_EQ(Colors(9, 22, rulerEnd), "0,7");
  for (int row = 11; row <= 20; ++row) {
    auto at = std::find(c.captionRows.begin(), c.captionRows.end(), row);
    std::string caption = at == c.captionRows.end()
                              ? std::string(16, ' ')
                              : "TEXT FOR LINE " + std::to_string(at - c.captionRows.begin() + 1) + ":";
    EXPECT_EQ(Row(row, 1, 20), "    " + caption) << "row " << row;
  }
  // One cell before the field, the field itself from column 22, and two cells after it. With a
  // width of 50 the field ends at column 71 and the range at 73.
  EXPECT_EQ(Colors(11, 21, 23 + c.fieldWidth), "15,1x1 15,4x" + std::to_string(c.fieldWidth) + " 15,1x2");
  // The second line's field is not drawn yet, so its row still has the plain ground colours.
  // Fields appear one at a time, as each line comes due.
  EXPECT_EQ(Colors(c.captionRows[1], 21, 80), "15,1");
  EXPECT_EQ(console::CursorRow(), 11);
  EXPECT_EQ(console::CursorColumn(), 22);
}

const std::string kTenPerInch = "----\xAB----1----\xAB----2----\xAB----3----\xAB----4----\xAB----5";

// Double-size captions stand on every second row and the others on successive rows. The ruler has
// 10 characters to the inch for standard and compressed, and 5 for double size, where the maximum
// is halved as well.
INSTANTIATE_TEST_SUITE_P(Styles, LinedEntryTest,
                         ::testing::Values(EntryCase{"Standard",
                                                     StandardLabelJob,
                                                     "S T A N D A R D    S I Z E    L E T T E R I N G",
                                                     17,
                                                     "48",
                                                     kTenPerInch,
                                                     {11, 12, 13, 14},
                                                     50},
                                           EntryCase{"Double",
                                                     DoubleSizeLabelJob,
                                                     "D O U B L E - S I Z E      L E T T E R I N G",
                                                     18,
                                                     "24",
                                                     "----1----2----3----4----5",
                                                     {11, 13, 15, 17},
                                                     25},
                                           EntryCase{"Compressed",
                                                     CompressedLabelJob,
                                                     "  C O M P R E S S E D       L E T T E R I N G  ",
                                                     17,
                                                     "48",
                                                     kTenPerInch,
                                                     {11, 12, 13, 14, 15, 16, 17, 18},
                                                     50}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

struct PreviewCase {
  const char* name;
  Job job;
  std::vector<std::string> lines;
  // The outline takes width + 10 columns from column on: 20 and 50 give columns 20 to 79. The text
  // starts right inside the left side, except in the compressed style, where it starts 5 columns
  // further in.
  int column, width, textColumn;
  // Row by row: s strip, t top, b bottom, a digit a side with that line,
  // '.' nothing at all.
  const char* layout;
};

// Every kind gives width + 10 cells, so the rows of a label line up. A digit gives the empty sides
// and the caller adds the text; '.' must be handled before calling, or it would get sides too.
std::string OutlineRow(char kind, int width) {
  const std::string w(static_cast<std::size_t>(width), '\xC4');
  const std::string blanks(static_cast<std::size_t>(width), ' ');
  switch (kind) {
    case 's': return "| *" + std::string(blanks.size() + 4, ' ') + "* |";
    case 't': return "| * \xDA" + w + "\xBF * |";
    case 'b': return "| * \xC0" + w + "\xD9 * |";
    default: return "| * \xB3" + blanks + "\xB3 * |";
  }
}

// The whole row as the preview with its confirmation box should show it.
std::string ExpectedRow(const PreviewCase& c, int row) {
  // Built in the order the preview is layered: blank row, outline, line of text, then the
  // confirmation box over whatever lies in columns 2 to 24. Each replacement keeps the length, so
  // the row stays at 80 bytes.
  std::string text(80, ' ');
  char kind = c.layout[row - 1];
  if (kind != '.') text.replace(c.column - 1, c.width + 10, OutlineRow(kind, c.width));
  if (kind >= '1' && kind <= '8') {
    const std::string& line = c.lines[kind - '1'];
    text.replace(c.textColumn - 1, line.size(), line);
  }
  static const char* const kBox[] = {"╔═════════════════════╗", "║ THIS IS THE WAY THE ║", "║ LABELS WILL APPEAR. ║",
                                     "║    IS THIS OK?Y     ║", "╚═════════════════════╝"};
  // The box is written in UTF-8, where its frame takes several bytes per character. Converted to
  // CP437 it has one byte per cell, 23 in all.
  if (row >= 10 && row <= 14) text.replace(1, 23, text::Cp437FromUtf8(kBox[row - 10]));
  return text;
}

class LinedPreviewTest : public test::ConsoleTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(LinedPreviewTest, OutlinesCarryTheLines) {
  const PreviewCase& c = GetParam();
  // Types the count and the lines but no answer, so the job stops at the confirmation box with the
  // preview still on the screen.
  std::string keys = "3<Enter>";
  for (const auto& line : c.lines) keys += line + "<Enter>";
  backend.Type(keys);
  EXPECT_THROW(c.job(), console::ScriptExhausted);
  const int last = c.column + c.width + 9;
  for (int row = 1; row <= console::Screen::kRows; ++row) {
    EXPECT_EQ(Row(row), ExpectedRow(c, row)) << "row " << row;
    // The box mixes its own colours with the outline's on these rows, so the plain comparison does
    // not hold there. Its answer row is checked after the loop.
    if (row >= 10 && row <= 14) continue;
    EXPECT_EQ(Colors(row, c.column, last), c.layout[row - 1] == '.' ? "15,1" : "0,7") << "row " << row;
    if (c.column > 1) {
      EXPECT_EQ(Colors(row, 1, c.column - 1), "15,1") << "row " << row;
    }
    if (last < 80) {
      EXPECT_EQ(Colors(row, last + 1, 80), "15,1") << "row " << row;
    }
  }
  // The 23 cells of the box's fourth row. The first 16 are columns 2 to 17, so the single cell on
  // background 4 is column 18, where the cursor waits on the Y.
  EXPECT_EQ(Colors(13, 2, 24), "15,0x16 15,4x1 15,0x6");
  EXPECT_EQ(console::CursorRow(), 13);
  EXPECT_EQ(console::CursorColumn(), 18);
}

// The layouts repeat every 7 rows for four lines and every 11 for eight. Three full standard
// labels take rows 1 to 21, and the fourth breaks off after its second line at row 25.
INSTANTIATE_TEST_SUITE_P(Styles, LinedPreviewTest,
                         ::testing::Values(PreviewCase{"Standard",
                                                       StandardLabelJob,
                                                       {"first line", "second, line", "  third", "fourth"},
                                                       20,
                                                       50,
                                                       25,
                                                       "st1234bst1234bst1234bst12"},
                                           PreviewCase{"Double",
                                                       DoubleSizeLabelJob,
                                                       {"first line", "second, line", "  third", "fourth"},
                                                       45,
                                                       25,
                                                       50,
                                                       "st1234bst1234bst1234bst12"},
                                           // The box hides the first nine characters of line 8 in the first
                                           // label and of line 1 in the second.
                                           PreviewCase{"Compressed",
                                                       CompressedLabelJob,
                                                       {"line one is long", "two", "three", "four", "five", "six",
                                                        "seven", "line eight is long"},
                                                       6,
                                                       63,
                                                       16,
                                                       "st12345678bst12345678bst."}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

class LinedJobTest : public test::ConsoleTest {};

// A line runs over the frame and on past column 80 as PrintText takes it.
TEST_F(LinedJobTest, LongLineWrapsAtTheScreenEdge) {
  // Text in the compressed preview starts at column 16, so 65 of the 70 characters reach column 80
  // and 5 go on to row 4. They land in columns 1 to 5, left of the outline at column 6, which
  // stays whole.
  const std::string line(70, 'x');
  backend.Type("1<Enter>" + line + "<Enter>two<Enter><Enter><Enter><Enter><Enter><Enter><Enter>");
  EXPECT_THROW(CompressedLabelJob(), console::ScriptExhausted);
  EXPECT_EQ(Row(3, 16, 80), std::string(65, 'x'));
  EXPECT_EQ(Row(4, 1, 20), "xxxxx" + Cp("| * │") + "     two  ");
  EXPECT_EQ(Colors(4, 1, 5), "0,7");
}

// At row 25 the wrap scrolls rows 1 to 24 up one, as PrintText does there;
// the confirmation box is drawn on the scrolled preview.
TEST_F(LinedJobTest, LongLineOnTheLastRowScrollsTheRowsAbove) {
  backend.Type("1<Enter>one<Enter>" + kSixty + "<Enter>three<Enter>four<Enter>");
  EXPECT_THROW(StandardLabelJob(), console::ScriptExhausted);
  EXPECT_EQ(Row(25, 20, 80), Cp("| * │") + kSixty.substr(0, 56));
  // The last four characters, "789,", stand at the start of row 24, which the scroll has emptied
  // and which takes the text's colours across its whole width.
  EXPECT_EQ(Row(24, 1, 80), kSixty.substr(56) + std::string(76, ' '));
  EXPECT_EQ(Colors(24, 1, 80), "0,7");
  EXPECT_EQ(Row(23, 20, 79), Cp("| * │one") + std::string(47, ' ') + Cp("│ * |"));
  // The label's top edge was drawn on row 2. The strip that stood on row 1 has been scrolled away.
  EXPECT_EQ(Row(1, 20, 79), OutlineRow('t', 50));
  // The box keeps its usual rows, 10 to 14, because it is drawn after the scroll.
  EXPECT_EQ(Row(10, 1, 24), " " + Cp("╔═════════════════════╗"));
  EXPECT_EQ(Row(12, 25, 30), "four  ");  // row 13's line 4, moved up
}

struct RefusalCase {
  const char* name;
  std::string refusedKeys;
  // A refused count pauses once before the job starts again; a refused preview starts again at
  // once.
  int pauses;
};

class FreshPassTest : public test::ConsoleTest, public ::testing::WithParamInterface<RefusalCase> {};

// After the refusal the screen is exactly that of a job just started, and
// only the accepted pass reaches the printer.
TEST_P(FreshPassTest, RefusalStartsAfresh) {
  const RefusalCase& c = GetParam();
  backend.Type(c.refusedKeys);
  // The refusal brings a new pass, which finds no keys for its count and throws there.
  EXPECT_THROW(StandardLabelJob(), console::ScriptExhausted);
  EXPECT_EQ(backend.Pauses(), c.pauses);
  // A copy, because the console is bound to another backend below and its screen changes.
  const console::Screen afterRefusal = screen();

  {
    // A second backend in its own scope runs the job without any keys. While it is bound, Row,
    // Colors and the cursor calls read its screen, which serves as the model for the one saved
    // above. Both end with the block.
    console::ScriptedBackend fresh;
    console::ConsoleBinding bound(fresh.Parts(), "test");
    EXPECT_THROW(StandardLabelJob(), console::ScriptExhausted);
    for (int row = 1; row <= console::Screen::kRows; ++row) {
      EXPECT_EQ(test::RowBytes(afterRefusal, row), Row(row)) << "row " << row;
      EXPECT_EQ(test::RowColors(afterRefusal, row, 1, 80), Colors(row, 1, 80)) << "row " << row;
    }
    EXPECT_EQ(afterRefusal.CursorRow(), console::CursorRow());
    EXPECT_EQ(afterRefusal.CursorColumn(), console::CursorColumn());
  }

  // Binds the first backend again for a whole job, since the run above was cut off by the
  // exception.
  console::ConsoleBinding again(backend.Parts(), "test");
  backend.Type(c.refusedKeys + PassKeys("1", {"new 1", "new 2", "new 3", "new 4"}) + "C");
  StandardLabelJob();
  // The backend is the one used from the start, so this also shows that the refused passes, in
  // this run and in the first, sent nothing.
  EXPECT_EQ(backend.PrinterBytes(), "new 1\r\nnew 2\r\nnew 3\r\nnew 4\r\n\r\n\r\n");
}

// Five lies outside the 1 to 4 offered, while the print cases show that 0 and an empty count are
// accepted. The blanks around "n" must not keep it from refusing.
INSTANTIATE_TEST_SUITE_P(Refusals, FreshPassTest,
                         ::testing::Values(RefusalCase{"CountOfFive", "5<Enter>", 1},
                                           RefusalCase{"PreviewN",
                                                       PassKeys("2", {"old 1", "old 2", "old 3", "old 4"}, " n "), 0}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace kelto::keltoprn
