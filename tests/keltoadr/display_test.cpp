/*
 * Chooses a record through the search keys, queues one more key and runs DisplayRecord on it, then
 * reads the screen back cell by cell. The display waits for a key, so that key has to be queued
 * before the call.
 */
#include "keltoadr/display.hpp"

#include <gtest/gtest.h>

#include "chosen_record.hpp"

namespace kelto::keltoadr {
namespace {

class DisplayTest : public test::ChosenRecordTest {};

TEST_F(DisplayTest, ShowsTheRecordUntilAnyKeyAndWritesNothing) {
  Open({model::test::Person("Al", "Brown", 1), model::MakeRecord("John", "Smith", "", "Salem OR 97301", 2)});
  const std::string before = model::test::ReadFile(model::kNamesFile);
  // A copy, so the comparison at the end would catch a change made to the live index.
  const model::Index index = db.Files.Index;
  for (const std::string key : {"x", "<Up>", "<F1>", "<Esc>"}) {
    SCOPED_TRACE("key " + key);
    Choose("smith<Enter><Enter>");
    backend.Type(key);
    DisplayRecord(*chosen);
    EXPECT_EQ(backend.KeysLeft(), 0u);  // the key was used up here
    EXPECT_EQ(Row(4, 31, 50), Cp("│Displaying Records│"));
    EXPECT_EQ(Colors(4, 31, 50), "15,5");
    // 26 blanks, 25 characters and 29 blanks make the full 80 columns, so leftovers anywhere on
    // the row would show.
    EXPECT_EQ(Row(25), std::string(26, ' ') + "PRESS ANY KEY TO CONTINUE" + std::string(29, ' '));
    EXPECT_EQ(Colors(25, 1, 80), "15,4");
    EXPECT_EQ(Row(9, 35, 44), "John      ");
    EXPECT_EQ(Row(10, 35, 49), "Smith          ");
    EXPECT_EQ(Row(11, 35, 59), std::string(25, ' '));  // an empty street: a cyan stretch
    EXPECT_EQ(Colors(11, 35, 59), "0,3");
    EXPECT_EQ(Row(12, 35, 64), "Salem OR 97301                ");
  }
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile), before);
  EXPECT_EQ(db.Files.Index, index);
}

TEST_F(DisplayTest, ControlBytesOfADamagedRecordShowAsGlyphsInTheirCells) {
  // Bell, backspace, line feed, carriage return, escape and a cursor move:
  // each stands in its own cell and moves nothing.
  const std::string odd = std::string("A\x07\x08\x0a\x0d\x1b\x1e", 7) + "Z";
  Open({model::MakeRecord(odd, "Smith", "1 Elm St", "Salem OR 97301", 1)});
  Choose("smith<Enter><Enter>");
  backend.Type("x");
  DisplayRecord(*chosen);
  // The name is 8 bytes in a 10-column field, so two blanks follow; a byte obeyed as a control
  // would shift this row or the ones below.
  EXPECT_EQ(Row(9, 35, 44), odd + "  ");
  EXPECT_EQ(Row(10, 35, 49), "Smith          ");
  EXPECT_EQ(Row(11, 35, 59), "1 Elm St                 ");
  EXPECT_EQ(backend.Beeps(), 0);
}

}  // namespace
}  // namespace kelto::keltoadr
