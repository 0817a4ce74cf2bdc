/*
 * Feeds scripted keys to EditFields over a form of four fixed-width fields and checks the text,
 * cursor, bells and colours that result. A run ends in one of two ways: the editor returns, or it
 * asks for a key when the script is empty and ScriptExhausted carries control out, which lets a
 * test look at it in mid-edit. The fixture's fields, row and mode carry the outcome to the checks.
 * A table covers the editing keys; separate tests cover abandoning, starting in insert mode and
 * the line of key names.
 */
#include "keltoadr/field_editor.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>

#include "support/console_fixture.hpp"

namespace kelto::keltoadr {
namespace {

constexpr std::array<int, 4> kWidths = {10, 15, 25, 30};
// The four fields take rows 9 to 12, so a finished edit reports row 13, one below the last.
constexpr int kFirstRow = 9;
constexpr int kColumn = 35;

// Texts padded to the full field widths, as the record screens hand them in.
using Texts = std::array<std::string_view, 4>;
FieldBuffer Padded(const Texts& texts) {
  FieldBuffer fields;
  for (int i = 0; i < 4; ++i) {
    fields[i] = texts[i];
    // Short text is padded with blanks, but text longer than its field would be cut, so a table
    // entry must fit: "ABC" becomes ABC and seven blanks. An omitted entry is an empty view and
    // gives an all-blank field.
    fields[i].resize(kWidths[i], ' ');
  }
  return fields;
}

class FieldEditorTest : public test::ConsoleTest {
 protected:
  // The record form as the callers leave it: the fields drawn in 0 on 3. The
  // cursor is left hidden and in neither editing shape, so the editor has to
  // set both.
  void DrawForm(const FieldBuffer& shown) {
    console::SetColor(0, 3);
    for (int i = 0; i < 4; ++i) {
      console::Locate(kFirstRow + i, kColumn);
      console::PrintText(shown[i]);
    }
    console::Locate(1, 1, 0, 2, 5);
  }

  // Runs the editor over keys, from the mode in mode. Without a result the
  // editor was still waiting for a key when they ran out: fields and the
  // cursor show where it stood. With one, row and mode are where it ended.
  std::optional<EditResult> Edit(std::string_view keys) {
    // The form has to show the starting text first, because the screen check covers all four rows,
    // including those the keys never reach.
    DrawForm(fields);
    backend.Type(keys);
    try {
      EditEnd end = EditFields(fields, kFirstRow, kColumn, mode);
      // Reached only on a normal return. When the script runs out, row and mode keep their values
      // from before the call, while fields holds the edits made so far.
      row = end.Row;
      mode = end.Mode;
      return end.Result;
    } catch (const console::ScriptExhausted&) {
      return std::nullopt;
    }
  }

  // Holds only while the form drawn at the start still matches the untouched fields. Starting in
  // insert mode blanks the buffer without redrawing every row, so table cases that start in mode 1
  // begin with empty texts, and insert cases that need text start in mode 0 and press Ins.
  void ExpectScreenShowsFields() {
    for (int i = 0; i < 4; ++i) {
      int last = kColumn + kWidths[i] - 1;
      EXPECT_EQ(Row(kFirstRow + i, kColumn, last), fields[i]) << "screen row " << kFirstRow + i;
      EXPECT_EQ(Colors(kFirstRow + i, kColumn, last), "0,3") << "screen row " << kFirstRow + i;
    }
  }

  void ExpectCursorShapedFor(int finalMode) {
    EXPECT_TRUE(screen().CursorVisible());
    EXPECT_EQ(screen().CursorStart(), finalMode == 1 ? 7 : 0);
    EXPECT_EQ(screen().CursorStop(), 7);
  }

  FieldBuffer fields;
  int row = kFirstRow;
  // Both input and output: Edit passes it in and, when the editor returns, stores the mode it
  // ended in.
  EditMode mode = EditMode::Overwrite;
};

// The table's modes: 0 overwrite, 1 insert.
EditMode ModeOf(int mode) { return mode == 1 ? EditMode::Insert : EditMode::Overwrite; }

enum class Ends { Done, Waiting };

// One run of the editor. In the first case ten letters typed from column 35 fill columns 35 to 44;
// the tenth rings once and moves on, so the run waits at row 10, column 35 with one beep. A full
// field has no trailing blank to give up, so inserting X on the B of ABCDEFGHIJKLMNO replaces that
// letter and leaves AXCDEFGHIJKLMNO.
struct EditCase {
  const char* name;
  int mode;
  Texts start;
  const char* keys;
  Ends ends;
  Texts expected;
  int row;     // the cursor's row while still waiting, the row the editor ended on once done
  int column;  // the cursor column while still waiting; 0 when the editor ended
  int finalMode;
  int beeps;
};

// Fields stand at rows 9-12 from column 35; their last columns are 44, 49, 59
// and 64.
const EditCase kEditCases[] = {
    // clang-format off
    // Typing and the full-field check
    {"tenth letter of the first name moves on with a beep", 1, {}, "ABCDEFGHIJ", Ends::Waiting,
     {"ABCDEFGHIJ"}, 10, 35, 1, 1},
    {"thirtieth character of the city ends the editor", 1, {}, "<PgDn>SPRINGFIELD IL 62701 USA 12345", Ends::Done,
     {"", "", "", "SPRINGFIELD IL 62701 USA 12345"}, 13, 0, 1, 1},
    {"overwrite replaces the character under the cursor", 0, {"ABC"}, "<Right>X", Ends::Waiting, {"AXC"}, 9, 37, 0, 0},
    {"insert on the B of ABC gives AXBC", 0, {"ABC"}, "<Ins><Right>X", Ends::Waiting, {"AXBC"}, 9, 37, 1, 0},
    {"insert beyond the text pads the gap", 1, {}, "AB<Right><Right>C", Ends::Waiting, {"AB  C"}, 9, 40, 1, 0},
    {"overwrite in a full field replaces and moves on", 0, {"", "ABCDEFGHIJKLMNO"}, "<Down><Right><Right>X",
     Ends::Waiting, {"", "ABXDEFGHIJKLMNO"}, 11, 35, 0, 1},
    {"insert in a full field overwrites and moves on", 0, {"", "ABCDEFGHIJKLMNO"}, "<Down><Ins><Right>X",
     Ends::Waiting, {"", "AXCDEFGHIJKLMNO"}, 11, 35, 1, 1},
    {"a space on the last column stays there", 0, {"ABCDEFGHI"}, "<End> ", Ends::Waiting, {"ABCDEFGHI"}, 9, 44, 0,
     0},
    {"codes 21 and 26 are text", 0, {"ABC"}, "<21><26>", Ends::Waiting, {"\x15\x1A" "C"}, 9, 37, 0, 0},
    {"codes 20, 127 and 255 change nothing", 0, {"ABC"}, "<20><127><255>", Ends::Waiting, {"ABC"}, 9, 35, 0, 0},
    {"Tab changes nothing in a field with room", 0, {"ABC"}, "<Tab>", Ends::Waiting, {"ABC"}, 9, 35, 0, 0},
    {"Tab in a full field moves on with a beep", 0, {"ABCDEFGHIJ"}, "<Tab>", Ends::Waiting, {"ABCDEFGHIJ"}, 10, 35,
     0, 1},

    // Code page 437 letters 128-254 type like a-z; a text key's letters go
    // in together where they fit, else its one letter
    {"insert types 128 and 254 like letters", 1, {}, "Zo<137> <128><254>", Ends::Waiting, {"Zo\x89 \x80\xFE"}, 9, 41,
     1, 0},
    {"a tenth letter u-umlaut fills the first name and moves on", 1, {}, "ABCDEFGHI<129>", Ends::Waiting,
     {"ABCDEFGHI\x81"}, 10, 35, 1, 1},
    {"the thirtieth character n-tilde ends the editor", 1, {}, "<PgDn>" "12345678901234567890123456789<164>",
     Ends::Done, {"", "", "", "12345678901234567890123456789\xA4"}, 13, 0, 1, 1},
    {"overwrite puts u-umlaut into a partly full field", 0, {"Muller"}, "<Right><129>", Ends::Waiting,
     {"M\x81ller"}, 9, 37, 0, 0},
    {"insert puts u-umlaut into a partly full field", 0, {"Mller"}, "<Ins><Right><129>", Ends::Waiting,
     {"M\x81ller"}, 9, 37, 1, 0},
    {"insert of o-umlaut into a full field overwrites and moves on", 0, {"", "ABCDEFGHIJKLMNO"},
     "<Down><Ins><Right><148>", Ends::Waiting, {"", "A\x94" "CDEFGHIJKLMNO"}, 11, 35, 1, 1},
    {"a text key with room types all its letters", 1, {}, "AB<Text:EUR>", Ends::Waiting, {"ABEUR"}, 9, 40, 1, 0},
    {"a text key filling the field moves on", 1, {}, "ABCDEFG<Text:EUR>", Ends::Waiting, {"ABCDEFGEUR"}, 10, 35, 1,
     1},
    {"a text key without room types its one letter", 1, {}, "ABCDEFGH<Text:EUR>", Ends::Waiting, {"ABCDEFGHE"}, 9,
     44, 1, 0},
    {"a text key inserted where the trailing blanks run short", 0, {"ABCDEFGHI"}, "<Ins><Right><Text:Zh>",
     Ends::Waiting, {"AZBCDEFGHI"}, 10, 35, 1, 1},
    {"a text key inserted where it fits", 0, {"ABCDEFGH"}, "<Ins><Right><Text:Zh>", Ends::Waiting, {"AZhBCDEFGH"},
     10, 35, 1, 1},
    {"a text key overwriting the last column types its letter", 0, {"ABCDEFGHIJ"}, "<End><Text:(C)>", Ends::Waiting,
     {"ABCDEFGHIC"}, 10, 35, 0, 1},

    // Deleting
    {"Backspace on the first column is silent", 0, {"ABC"}, "<Bs>", Ends::Waiting, {"ABC"}, 9, 35, 0, 0},
    {"Backspace closes up to the left", 0, {"ABC"}, "<Right><Right><Bs>", Ends::Waiting, {"AC"}, 9, 36, 0, 0},
    {"Backspace in a full field does not move on", 0, {"ABCDEFGHIJ"}, "<End><Bs>", Ends::Waiting, {"ABCDEFGHJ"}, 9,
     43, 0, 0},
    {"Del closes up under the cursor", 0, {"ABCDE"}, "<Right><Del>", Ends::Waiting, {"ACDE"}, 9, 36, 0, 0},

    // Moving within a field
    {"Left on the first column beeps", 0, {"ABC"}, "<Left>", Ends::Waiting, {"ABC"}, 9, 35, 0, 1},
    {"Right on the last column beeps", 0, {"ABCDEFGHIJ"}, "<End><Right><Left>", Ends::Waiting, {"ABCDEFGHIJ"}, 9, 43,
     0, 1},
    {"Home goes to the first column", 0, {"ABC"}, "<Right><Right><Home>", Ends::Waiting, {"ABC"}, 9, 35, 0, 0},
    {"End stops on the first space", 0, {"SMITH JO"}, "<End>", Ends::Waiting, {"SMITH JO"}, 9, 40, 0, 0},
    {"End on a space stays", 0, {"SMITH JO"}, "<End><End>", Ends::Waiting, {"SMITH JO"}, 9, 40, 0, 0},
    {"End from inside the second word", 0, {"SMITH JO"}, "<End><Right><End>", Ends::Waiting, {"SMITH JO"}, 9, 43, 0,
     0},

    // Moving between fields
    {"Up on the first field goes to the fourth", 0, {}, "<Up>", Ends::Waiting, {}, 12, 35, 0, 0},
    {"Down on the fourth field goes to the first", 0, {}, "<PgDn><Down>", Ends::Waiting, {}, 9, 35, 0, 0},
    {"Down then Up", 0, {}, "<Down><Down><Up>", Ends::Waiting, {}, 10, 35, 0, 0},
    {"PgUp from the last field to the first column", 0, {"ABC"}, "<PgDn><Right><PgUp>", Ends::Waiting, {"ABC"}, 9, 35,
     0, 0},
    {"Enter on the fourth field ends with row 13", 0, {"ANN", "SMITH", "1 ELM ST", "DAYTON OH"}, "<Up><Enter>",
     Ends::Done, {"ANN", "SMITH", "1 ELM ST", "DAYTON OH"}, 13, 0, 0, 0},

    // Modes
    {"Ins twice keeps overwrite", 0, {}, "<Ins><Ins>", Ends::Waiting, {}, 9, 35, 0, 0},
    {"Ins twice keeps insert", 1, {}, "<Ins><Ins>", Ends::Waiting, {}, 9, 35, 1, 0},
    {"the mode from Ins holds in later fields and goes back", 0, {"AB", "CD"}, "<Ins><Down>X<Enter><Enter><Enter>",
     Ends::Done, {"AB", "XCD"}, 13, 0, 1, 0},

    // Fields whose text begins with a space
    {"a leading-space street survives passing through", 0, {"", "", " 12 Main St"},
     "<Down><Down><Up><Down><Enter><Enter>", Ends::Done, {"", "", " 12 Main St"}, 13, 0, 0, 0},
    {"a leading-space street is edited as it stands", 0, {"", "", " 12 Main St"}, "<Down><Down><Ins>9",
     Ends::Waiting, {"", "", "9 12 Main St"}, 11, 36, 1, 0},
    // clang-format on
};

// GoogleTest finds this through the namespace of EditCase and uses it to describe the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name << " (mode " << c.mode << ", keys " << c.keys << ")";
}

class FieldEditorKeys : public FieldEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditorKeys, EditsFieldsAsTheKeysSay) {
  const EditCase& c = GetParam();
  SCOPED_TRACE(std::string("keys ") + c.keys);
  fields = Padded(c.start);
  mode = ModeOf(c.mode);

  std::optional<EditResult> result = Edit(c.keys);

  // A finished run is judged by what EditFields returned, a waiting one by where the cursor stands
  // on the screen, because nothing was returned.
  if (c.ends == Ends::Done) {
    EXPECT_EQ(result, EditResult::Done);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(mode, ModeOf(c.finalMode));
  } else {
    EXPECT_FALSE(result.has_value()) << "the editor ended";
    EXPECT_EQ(screen().CursorRow(), c.row);
    EXPECT_EQ(screen().CursorColumn(), c.column);
  }
  // Compared at full width, so a field left shorter or longer than its column range fails even
  // when the visible text agrees.
  EXPECT_EQ(fields, Padded(c.expected));
  EXPECT_EQ(backend.Beeps(), c.beeps);
  ExpectCursorShapedFor(c.finalMode);
  ExpectScreenShowsFields();
}

std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) {
  std::string name;
  // GoogleTest wants names of letters, digits and underscores, unique within the suite, so two
  // cases differing only in punctuation would collide; "Down then Up" becomes Down_then_Up. The
  // cast keeps a negative char away from isalnum, where it would be undefined behaviour.
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(KeyTable, FieldEditorKeys, ::testing::ValuesIn(kEditCases), CaseName);

TEST_F(FieldEditorTest, EscAbandonsAtOnceAndReadsNoFurther) {
  mode = EditMode::Insert;
  fields = Padded({});
  EXPECT_EQ(Edit("AB<Down>C<Esc>DE<Enter>"), EditResult::Abandoned);
  // D, E and Enter stay queued; a key named in angle brackets counts as one.
  EXPECT_EQ(backend.KeysLeft(), 3u);
  EXPECT_EQ(backend.Beeps(), 0);
}

TEST_F(FieldEditorTest, InsertModeBlanksAllFourFieldsEvenUnvisitedOnes) {
  mode = EditMode::Insert;
  fields = Padded({"ANN", "SMITH", "1 ELM ST", "DAYTON OH"});
  // Up wraps from the first field to the fourth and Enter there ends the edit, so the second and
  // third fields are never entered, yet they come back blank.
  EXPECT_EQ(Edit("<Up><Enter>"), EditResult::Done);
  EXPECT_EQ(fields, Padded({}));
  EXPECT_EQ(row, 13);
  // Enter wrote the blank fourth field; the callers draw an empty form for a
  // new record, so the other rows are left as they were.
  EXPECT_EQ(Row(12, kColumn, kColumn + 29), std::string(30, ' '));
}

TEST_F(FieldEditorTest, KeysLineFillsRow25WithoutScrolling) {
  console::SetColor(7, 0);
  console::Locate(1, 1);
  console::PrintText("top");
  ShowEditKeysLine();
  const std::string expected = Cp("CURSOR KEYS:<↑> <↓> <←> <→> <INS> <DEL> <HOME> <END> <PGUP> <PGDN> ;<ESC> aborts");
  ASSERT_EQ(expected.size(), 80u);
  ASSERT_EQ(expected.substr(13, 13), "\x18> <\x19> <\x1B> <\x1A");  // the arrows are codes 24, 25, 27, 26
  EXPECT_EQ(Row(25), expected);
  EXPECT_EQ(Colors(25, 1, 80), "15,4");
  EXPECT_EQ(Row(1, 1, 3), "top");
  // Filling column 80 of row 25 is where a console may scroll, and a scroll would also have
  // carried "top" off row 1.
  EXPECT_EQ(screen().ScrollCount(), 0u);
  // The line's colours stay current after the call, so a caller that draws next in other colours
  // has to set them.
  EXPECT_EQ(screen().Foreground(), 15);
  EXPECT_EQ(screen().Background(), 4);
}

}  // namespace
}  // namespace kelto::keltoadr
