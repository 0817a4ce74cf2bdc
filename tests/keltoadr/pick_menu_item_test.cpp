#include "keltoadr/pick_menu_item.hpp"

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kelto::keltoadr {
namespace {

const std::vector<std::string> kItems = {"Add a record",    "Find a record", "Edit a record",
                                         "Delete a record", "Print a label", "Quit"};

class PickMenuItemTest : public test::ConsoleTest {
 protected:
  int Pick() { return PickMenuItem(7, 0, 1, kItems); }
  // The item whose line is highlighted (0 on 7) at the last key wait.
  int Highlighted() {
    for (int r = 1; r <= 6; ++r)
      if (kelto::test::RowColors(backend.Shown(), 10 + r, 30, 49) == "0,7") return r;
    return 0;
  }
};

TEST_F(PickMenuItemTest, DrawsNumberedLinesCentredWithTheFirstHighlighted) {
  backend.Type("<Enter>");
  EXPECT_EQ(Pick(), 1);
  const console::Screen& s = backend.Shown();
  EXPECT_EQ(kelto::test::RowBytes(s, 11, 30, 49), " 1  Add a record    ");
  EXPECT_EQ(kelto::test::RowBytes(s, 14, 30, 49), " 4  Delete a record ");
  EXPECT_EQ(kelto::test::RowBytes(s, 16, 30, 49), " 6  Quit            ");
  EXPECT_EQ(kelto::test::RowColors(s, 11, 30, 49), "0,7");
  EXPECT_EQ(kelto::test::RowColors(s, 12, 30, 49), "7,0");
  EXPECT_EQ(kelto::test::RowBytes(s, 11, 29, 29), " ");
  // Returning clears the screen in the normal colours.
  EXPECT_EQ(Row(11), std::string(80, ' '));
  EXPECT_EQ(Colors(11, 1, 80), "7,0");
}

struct KeyCase {
  const char* keys;  // typed after the menu is up
  int choice;        // what the picker returns
  int beeps;
};

class PickMenuKeys : public PickMenuItemTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PickMenuKeys, ChooseMoveOrRing) {
  const KeyCase& c = GetParam();
  SCOPED_TRACE(c.keys);
  backend.Type(c.keys);
  EXPECT_EQ(Pick(), c.choice);
  EXPECT_EQ(backend.Beeps(), c.beeps);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PickMenuKeys,
    ::testing::Values(KeyCase{"<Down><Enter>", 2, 0}, KeyCase{"P<Enter>", 2, 0}, KeyCase{"<Up><Enter>", 6, 0},
                      KeyCase{"H<Enter>", 6, 0}, KeyCase{"<Up><Down><Down><Enter>", 2, 0},
                      KeyCase{"<Down><Down><Down><Down><Down><Down><Enter>", 1, 0}, KeyCase{"3", 3, 0},
                      KeyCase{"6", 6, 0}, KeyCase{"<Down>1", 1, 0}, KeyCase{"<Ext:51><Enter>", 3, 0},
                      KeyCase{"<Ext:54><Enter>", 6, 0}, KeyCase{"7<Enter>", 1, 1}, KeyCase{"9<Enter>", 1, 1},
                      KeyCase{"0<Enter>", 1, 1}, KeyCase{"a<Enter>", 1, 1}, KeyCase{"h<Enter>", 1, 1},
                      KeyCase{"p<Enter>", 1, 1}, KeyCase{"<Esc><F1><Ext:55><Enter>", 1, 3}));

TEST_F(PickMenuItemTest, AnExtendedDigitMovesTheHighlightWithoutChoosing) {
  backend.Type("<Ext:52>");
  EXPECT_THROW(Pick(), console::ScriptExhausted);
  EXPECT_EQ(Highlighted(), 4);
}

TEST_F(PickMenuItemTest, RefusedKeysWalkTheCursorDownToRow24) {
  // The highlight line of item 1 is written last, so the cursor waits on
  // row 12; twelve bells bring it to row 24 without moving the menu.
  backend.Type(std::string(12, 'x'));
  EXPECT_THROW(Pick(), console::ScriptExhausted);
  EXPECT_EQ(screen().CursorRow(), 24);
  EXPECT_EQ(screen().CursorColumn(), 1);
  EXPECT_EQ(Row(11, 30, 49), " 1  Add a record    ");
}

TEST_F(PickMenuItemTest, ScrollingCarriesTheMenuUpWhileItWaits) {
  // From row 24 every further bell moves rows 1-24 up: two more, two rows.
  backend.Type(std::string(14, 'x') + "<Down>");
  EXPECT_THROW(Pick(), console::ScriptExhausted);
  EXPECT_EQ(Row(9, 30, 49), " 1  Add a record    ");
  EXPECT_EQ(Colors(9, 30, 49), "0,7");  // it scrolled while highlighted
  // The picker goes on drawing at the items' own rows.
  EXPECT_EQ(Colors(11, 30, 49), "7,0");
  EXPECT_EQ(Colors(12, 30, 49), "0,7");
  EXPECT_EQ(backend.Beeps(), 14);
}

TEST_F(PickMenuItemTest, DiscardsUpToSixteenKeysTypedAhead) {
  backend.TypeAhead(std::string(16, '2'));
  backend.Type("<Enter>");
  EXPECT_EQ(Pick(), 1);
  backend.TypeAhead(std::string(16, 'x') + "4");
  EXPECT_EQ(Pick(), 4);
}

}  // namespace
}  // namespace kelto::keltoadr
