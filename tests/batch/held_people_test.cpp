// The people an import holds while it decides on them: each comes back as
// it went in, whatever its fields' lengths and bytes, with its line and
// its notes, also once those before it have been let go.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "keltoadr/batch/held_people.hpp"

namespace kelto::keltoadr::batch {
namespace {

using interchange::Field;
using interchange::Note;
using interchange::ReadPerson;

Note NoteOn(Note::Kind kind, Field field, int line) { return {kind, field, line, "as read", "stored"}; }

std::vector<ReadPerson> People() {
  return {
      {{"Johannes", "Smith", "1 Elm St", "Dover DE 19901"}, 1, {}},
      // Every field at its width, so that each ends where the next begins.
      {{std::string(10, 'f'), std::string(15, 'l'), std::string(25, 's'), std::string(30, 'c')}, 7, {}},
      {{"", "", "", ""}, 12, {NoteOn(Note::Kind::NoLastName, Field::LastName, 12)}},
      // Code page 437 bytes above 127, and blanks at the ends of a field.
      {{"J\x81rgen", " M\x81ller ",
        "Stra\xE1"
        "e 1",
        ""},
       40000,
       {NoteOn(Note::Kind::Transliterated, Field::Street, 40000),
        NoteOn(Note::Kind::Shortened, Field::CityStateZip, 40000)}},
      {{"Al", "Jones", "", "Troy"}, 40007, {}},
  };
}

void ExpectHeld(const HeldPeople& held, std::size_t i, const ReadPerson& p) {
  SCOPED_TRACE("person " + std::to_string(i));
  EXPECT_EQ(held.PersonAt(i), p.person);
  for (Field field : interchange::kFields) EXPECT_EQ(held.FieldAt(i, field), p.person[field]);
  EXPECT_EQ(held.LineAt(i), p.line);
  ASSERT_EQ(held.NotesAt(i).size(), p.notes.size());
  for (std::size_t n = 0; n < p.notes.size(); ++n) {
    EXPECT_EQ(held.NotesAt(i)[n].kind, p.notes[n].kind);
    EXPECT_EQ(held.NotesAt(i)[n].field, p.notes[n].field);
  }
  EXPECT_EQ(held.SkippedAt(i), p.Skipped());
}

TEST(HeldPeople, GiveBackEachPersonAsAddedAlsoAfterThoseBeforeAreLetGo) {
  const std::vector<ReadPerson> people = People();
  HeldPeople held;
  for (ReadPerson p : people) held.Add(std::move(p));
  ASSERT_EQ(held.size(), people.size());
  for (std::size_t i = 0; i < people.size(); ++i) ExpectHeld(held, i, people[i]);
  for (std::size_t dropped = 1; dropped <= people.size(); ++dropped) {
    held.DropFront();
    EXPECT_EQ(held.size(), people.size());  // the numbers stay the people's
    for (std::size_t i = dropped; i < people.size(); ++i) ExpectHeld(held, i, people[i]);
  }
  EXPECT_TRUE(held.Empty());
}

TEST(HeldPeople, RefuseAFieldPastItsWidthAndKeepTheOthers) {
  HeldPeople held;
  held.Add({{"Ann", "Smith", "", ""}, 1, {}});
  for (Field field : interchange::kFields) {
    ReadPerson p{{"Ann", "Smith", "", ""}, 2, {}};
    p.person[field] = std::string(interchange::FieldWidth(field) + 1, 'x');
    EXPECT_THROW(held.Add(std::move(p)), std::length_error) << interchange::FieldLabel(field);
  }
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.PersonAt(0).LastName, "Smith");
}

}  // namespace
}  // namespace kelto::keltoadr::batch
