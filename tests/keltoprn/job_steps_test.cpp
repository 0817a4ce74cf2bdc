// The shared steps of a label job, each driven alone: what it draws, where
// and in which colours, and which answers it takes.

#include <optional>
#include <string>

#include "keltoprn/job_steps.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoprn {
namespace {

// The steps draw on the blue screen a job's header leaves.
class JobStepsTest : public test::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // The expectations of 15 on 1 around fields and boxes in the tests below rest on this fill.
    console::SetColor(15, 1);
    console::ClearScreen();
  }
};

TEST_F(JobStepsTest, HeaderBoxWithTitleAndBlinkingMaximum) {
  // The second argument is the title's column. From 30 its seven characters take columns 30 to 36,
  // which is why row 3 reads 15, 7 and 29 cells from column 15.
  DrawJobHeader("A TITLE", 30, "48");
  EXPECT_EQ(Row(1, 15, 65), "\xC9" + std::string(49, '\xCD') + "\xBB");
  EXPECT_EQ(Row(2, 15, 65), Cp("║         K E L T O      G E N E R A T O R        ║"));
  EXPECT_EQ(Row(3, 15, 65), Cp("║              A TITLE                            ║"));
  EXPECT_EQ(Row(4, 15, 65), Cp("║ Maximum number of characters on each line is 48 ║"));
  EXPECT_EQ(Row(5, 15, 65), "\xC8" + std::string(49, '\xCD') + "\xBC");
  EXPECT_EQ(Colors(4, 15, 65), "15,2x47 31,4x2 15,2x2");
  EXPECT_EQ(Colors(3, 15, 65), "15,2x15 0,2x7 15,2x29");
  EXPECT_EQ(Colors(1, 1, 14), "15,1");
  EXPECT_EQ(Colors(6, 1, 80), "15,1");
}

struct CopiesCase {
  const char* typed;
  std::optional<std::int16_t> result;
};

class AskCopiesTest : public JobStepsTest, public ::testing::WithParamInterface<CopiesCase> {};

// An empty result means the count was refused. Zero and negative counts are handed back as they
// are, so a caller has to expect them.
TEST_P(AskCopiesTest, AcceptsEveryCountUpToFour) {
  backend.Type(std::string(GetParam().typed) + "<Enter>");
  EXPECT_EQ(AskCopies(), GetParam().result) << "typed " << GetParam().typed;
  // The pause belongs to the refusal message, so an accepted count goes through without one.
  EXPECT_EQ(backend.Pauses(), GetParam().result ? 0 : 1);
}

// An empty answer counts as 0 and blanks around a number are dropped. 32767 is the largest value
// the 16-bit result can hold, so it is refused for being above four and not for failing to fit.
INSTANTIATE_TEST_SUITE_P(Counts, AskCopiesTest,
                         ::testing::Values(CopiesCase{"1", 1}, CopiesCase{"4", 4}, CopiesCase{"0", 0},
                                           CopiesCase{"", 0}, CopiesCase{"-3", -3}, CopiesCase{" 3 ", 3},
                                           CopiesCase{"5", std::nullopt}, CopiesCase{"32767", std::nullopt}));

TEST_F(JobStepsTest, CopiesPromptWaitsInItsRedField) {
  EXPECT_THROW(AskCopies(), console::ScriptExhausted);
  const console::Screen& shown = backend.Shown();
  EXPECT_EQ(test::RowBytes(shown, 7, 21, 60), "HOW MANY COPIES WOULD YOU LIKE?    (1-4)");
  // The field is two cells wide, columns 53 and 54: 32 blue cells from column 21 end at column 52.
  EXPECT_EQ(test::RowColors(shown, 7, 21, 60), "15,1x32 15,4x2 15,1x6");
  EXPECT_EQ(shown.CursorRow(), 7);
  EXPECT_EQ(shown.CursorColumn(), 53);
  EXPECT_TRUE(shown.CursorVisible());
}

TEST_F(JobStepsTest, CountAboveFourShowsTheLimitAndPauses) {
  backend.Type("5<Enter>");
  // The step returns after the pause and does not ask again itself; repeating the question is left
  // to its caller.
  EXPECT_EQ(AskCopies(), std::nullopt);
  EXPECT_EQ(Row(7, 53, 54), "5 ");
  EXPECT_EQ(Colors(7, 53, 53), "15,4");
  EXPECT_EQ(Row(9, 8, 70), "You can only print up to 4 labels at a time.  Please try again.");
  EXPECT_EQ(Colors(9, 8, 70), "15,4");
  EXPECT_EQ(Row(9, 1, 7), "       ");
  // The message was on screen when the pause began.
  EXPECT_EQ(test::RowBytes(backend.Shown(), 9, 8, 20), "You can only ");
}

TEST_F(JobStepsTest, RulerStandsOverTheFirstFieldColumn) {
  backend.Type("first<Enter>");
  // Three lines with fields ten columns wide, captioned on every second row from 11. The one
  // answer typed leaves the step waiting in the second field.
  EXPECT_THROW(EnterLabelLines(3, 2, 10, "-\xAB-1"), console::ScriptExhausted);
  // The caption is 19 characters long, so from column 3 it ends at column 21 and the ruler starts
  // at 22, the column where the fields start.
  EXPECT_EQ(Row(9, 3, 26), "Ruler (in inches): -\xAB-1 ");
  EXPECT_EQ(Colors(9, 3, 26), "7,1x19 0,7x4 15,1x1");
  EXPECT_EQ(Row(11, 5, 20), "TEXT FOR LINE 1:");
  EXPECT_EQ(Row(13, 5, 20), "TEXT FOR LINE 2:");
  EXPECT_EQ(Row(15, 5, 20), "TEXT FOR LINE 3:");
  EXPECT_EQ(Row(12, 1, 80), std::string(80, ' '));
  // Line 1 echoed in 15,1 over its red field; line 2's field is up; line
  // 3's is not drawn yet.
  EXPECT_EQ(Row(11, 22, 32), "first      ");
  EXPECT_EQ(Colors(11, 22, 32), "15,1x5 15,4x5 15,1x1");
  EXPECT_EQ(Colors(13, 21, 32), "15,1x1 15,4x10 15,1x1");
  EXPECT_EQ(Colors(15, 22, 32), "15,1");
  EXPECT_EQ(console::CursorRow(), 13);
  EXPECT_EQ(console::CursorColumn(), 22);
}

TEST_F(JobStepsTest, LinesAreKeptExactlyAsTyped) {
  // Seven times the field's width: the 10 passed below sets how much red is drawn, not how much
  // can be typed.
  const std::string longLine(70, 'x');
  backend.Type("  two, blanks, commas  <Enter><Enter>" + longLine + "<Enter>");
  auto lines = EnterLabelLines(3, 1, 10, "-");
  // Commas do not split a line, blanks at either end stay, and an empty answer keeps its place, so
  // the result has one entry for each line asked for.
  EXPECT_EQ(lines, (std::vector<std::string>{"  two, blanks, commas  ", "", longLine}));
}

TEST_F(JobStepsTest, OutlineRowsOfEachKind) {
  console::SetColor(0, 15);
  // The last two arguments are the left column and the inner width. The borders and margins add
  // ten cells, so width 4 fills 14 columns, 3 to 16. The Strip row leaves blanks where the label's
  // edge would be and so keeps the same width.
  DrawLabelOutline(OutlineKind::Strip, 1, 3, 4);
  DrawLabelOutline(OutlineKind::Top, 2, 3, 4);
  DrawLabelOutline(OutlineKind::Side, 3, 3, 4);
  DrawLabelOutline(OutlineKind::Bottom, 4, 3, 4);
  EXPECT_EQ(Row(1, 1, 17), Cp("  | *        * | "));
  EXPECT_EQ(Row(2, 1, 17), Cp("  | * ┌────┐ * | "));
  EXPECT_EQ(Row(3, 1, 17), Cp("  | * │    │ * | "));
  EXPECT_EQ(Row(4, 1, 17), Cp("  | * └────┘ * | "));
  // The background was set to 15 but reads back as 7, eight less, just as 8 reads back as 0 in the
  // confirmation box.
  EXPECT_EQ(Colors(4, 1, 17), "15,1x2 0,7x14 15,1x1");
}

TEST_F(JobStepsTest, ConfirmationBoxOverThePreview) {
  // The first argument is the box's top row; the answer is taken three rows below it, at row 13.
  // The second supplies the line that differs between jobs.
  EXPECT_THROW(ConfirmPreview(10, kLabelsWillAppear), console::ScriptExhausted);
  EXPECT_EQ(Row(10, 2, 24), Cp("╔═════════════════════╗"));
  EXPECT_EQ(Row(11, 2, 24), Cp("║ THIS IS THE WAY THE ║"));
  EXPECT_EQ(Row(12, 2, 24), Cp("║ LABELS WILL APPEAR. ║"));
  EXPECT_EQ(Row(13, 2, 24), Cp("║    IS THIS OK?Y     ║"));
  EXPECT_EQ(Row(14, 2, 24), Cp("╚═════════════════════╝"));
  // Background 8 shows as 0.
  EXPECT_EQ(Colors(13, 2, 24), "15,0x16 15,4x1 15,0x6");
  EXPECT_EQ(Colors(14, 1, 25), "15,1x1 15,0x23 15,1x1");
  EXPECT_EQ(console::CursorRow(), 13);
  EXPECT_EQ(console::CursorColumn(), 18);
}

struct AnswerCase {
  const char* typed;
  bool accepted;
};

class ConfirmPreviewTest : public JobStepsTest, public ::testing::WithParamInterface<AnswerCase> {};

// The answer is compared whole, after dropping blanks and quotes around it and ignoring case. "NO"
// is therefore not a refusal, and an empty answer accepts.
TEST_P(ConfirmPreviewTest, OnlyNRefuses) {
  backend.Type(std::string(GetParam().typed) + "<Enter>");
  EXPECT_EQ(ConfirmPreview(10, kLabelsWillAppear), GetParam().accepted) << "answer '" << GetParam().typed << "'";
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmPreviewTest,
                         ::testing::Values(AnswerCase{"N", false}, AnswerCase{"n", false}, AnswerCase{"  n  ", false},
                                           AnswerCase{"\"N\"", false}, AnswerCase{"", true}, AnswerCase{"Y", true},
                                           AnswerCase{"y", true}, AnswerCase{"NO", true}, AnswerCase{"no", true},
                                           AnswerCase{"x", true}));

TEST_F(JobStepsTest, PrinterReadyScreenTakesOnlyC) {
  // None of these keys may end the wait, so the step has to use them all up and then run out of
  // script.
  backend.Type("<Enter><Esc>x<Up>Y");
  EXPECT_THROW(WaitForAlignment(), console::ScriptExhausted);
  const console::Screen& shown = backend.Shown();
  EXPECT_EQ(test::RowBytes(shown, 10, 28, 53), Cp("╔════════════════════════╗"));
  EXPECT_EQ(test::RowBytes(shown, 11, 28, 53), Cp("║ - Ensure PRINTER is ON ║"));
  EXPECT_EQ(test::RowBytes(shown, 12, 28, 53), Cp("║ - LABELS are ALIGNED   ║"));
  EXPECT_EQ(test::RowBytes(shown, 13, 28, 53), Cp("║ - PRESS 'C' TO START   ║"));
  EXPECT_EQ(test::RowBytes(shown, 14, 28, 53), Cp("╚════════════════════════╝"));
  // The red covers just the 18 characters of PRESS 'C' TO START, columns 32 to 49, and leaves the
  // dash and the borders blue.
  EXPECT_EQ(test::RowColors(shown, 13, 28, 53), "15,1x4 15,4x18 15,1x4");
  EXPECT_EQ(test::RowBytes(shown, 5, 1, 80), std::string(80, ' '));
}

TEST_F(JobStepsTest, PrinterReadyScreenEndsOnEitherCase) {
  for (const char* key : {"C", "c"}) {
    // Two keys to be ignored come first. An empty queue afterwards shows that the wait lasted
    // until the C and took it.
    backend.Type(std::string("x<Esc>") + key);
    WaitForAlignment();
    EXPECT_EQ(backend.KeysLeft(), 0u) << key;
  }
}

}  // namespace
}  // namespace kelto::keltoprn
