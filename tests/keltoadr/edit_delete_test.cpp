#include "keltoadr/edit_delete.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "keltoadr/add_record.hpp"
#include "chosen_record.hpp"

namespace kelto::keltoadr {
namespace {

using test::D;
using test::KeyList;

// Leaves the four fields as they stand: Enter moves on, and ends the editor
// on the last field.
const std::string kKeepAll = "<Enter><Enter><Enter><Enter>";

class EditDeleteTest : public test::ChosenRecordTest {
 protected:
  // A new record typed in on the add screen and confirmed.
  Outcome Add(const std::string& first, const std::string& last) {
    backend.Type(first + "<Enter>" + last + "<Enter>1 Elm St<Enter>Salem OR<Enter>Y");
    return AddRecord(db);
  }
  // What nothing may change: the file, the index, the record in memory.
  struct Snapshot {
    std::string file;
    KeyList keys;
    model::AddressRecord record;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const { return {model::test::ReadFile(model::kNamesFile), IndexKeys(), chosen->Record}; }

  // For each of keys: the record chosen afresh, the operation run over the
  // keys, and nothing changed by it.
  void ExpectNoChange(const std::vector<std::string>& keys, const std::function<void()>& operation) {
    for (const std::string& typed : keys) {
      SCOPED_TRACE("keys " + typed);
      Choose("smith<Enter><Enter>");
      const Snapshot before = Take();
      backend.Type(typed);
      operation();
      EXPECT_EQ(Take(), before);
      EXPECT_EQ(backend.KeysLeft(), 0u);
    }
  }
};

TEST_F(EditDeleteTest, EditRewritesUnchangedFieldsWithTheTrimmedKey) {
  const std::string added = "\"BROWN, AL\",2\r\n\"MCDONALD, ANN\",1\r\n";  // as the add keys them
  Open({model::test::Person("Ann", "Mc Donald", 1), model::test::Person("Al", "Brown", 2)}, &added);
  ASSERT_EQ(IndexKeys(), (KeyList{{"BROWN, AL", 2}, {"MCDONALD, ANN", 1}}));
  const std::string file = model::test::ReadFile(model::kNamesFile);
  Choose("mc<Enter><Enter>");
  backend.Type(kKeepAll);
  EXPECT_EQ(EditRecord(db, *chosen), Outcome::Done);
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile), file);
  EXPECT_EQ(IndexKeys(), (KeyList{{"BROWN, AL", 2}, {"MC DONALD, ANN", 1}}));
  EXPECT_TRUE(screen().CursorVisible());
  EXPECT_EQ(screen().CursorStart(), 7);
  EXPECT_EQ(screen().CursorStop(), 7);
  // The edit screen has no title bar; the editor's keys take row 25.
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(25, 1, 12), "CURSOR KEYS:");
  EXPECT_EQ(Row(9, 35, 44), "Ann       ");
  // The add looks up the squeezed key, which is no longer on file.
  EXPECT_EQ(Add("Ann", "Mc Donald"), Outcome::Done);
  EXPECT_EQ(db.RecordCount(), 3);
}

TEST_F(EditDeleteTest, EditAcceptsANameAlreadyOnFile) {
  Open({model::test::Person("John", "Smith", 1), model::MakeRecord("Bob", "Jones", "7 Oak Ave", "Troy NY", 2)});
  Choose("jones<Enter><Enter>");
  backend.Type("John<Enter>Smith<Enter><Enter><Enter>");
  EXPECT_EQ(EditRecord(db, *chosen), Outcome::Done);
  EXPECT_EQ(db.Files.Names.Read(2), model::MakeRecord("John", "Smith", "7 Oak Ave", "Troy NY", 2));
  EXPECT_EQ(IndexKeys(), (KeyList{{"SMITH, JOHN", 2}, {"SMITH, JOHN", 1}}));
}

TEST_F(EditDeleteTest, EscInTheEditorChangesNothing) {
  Open({model::test::Person("John", "Smith", 1), model::test::Person("Bob", "Jones", 2)});
  ExpectNoChange({"<Esc>", "Zed<Down>Q<Down><Esc>"}, [&] { EXPECT_EQ(EditRecord(db, *chosen), Outcome::Abandoned); });
}

TEST_F(EditDeleteTest, DeleteMarksTheRecordAndFreesItsSlot) {
  Open({model::test::Person("Al", "Brown", 1), model::test::Person("John", "Smith", 2),
        model::test::Person("Mary", "Adams", 3)});
  std::string file = model::test::ReadFile(model::kNamesFile);
  Choose("smith<Enter><Enter>");
  backend.Type("<Up>x<Enter>Y");
  DeleteRecord(db, *chosen);
  file[82 + 10] = model::DeletedMark;  // the S of record 2's LastName
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile), file);
  EXPECT_EQ(IndexKeys(), (KeyList{{D + "mith, John", 2}, {"ADAMS, MARY", 3}, {"BROWN, AL", 1}}));

  backend.Type("<Enter><Esc>");
  EXPECT_FALSE(SearchRecords(db));
  EXPECT_EQ(Row(5, 25, 35), "ADAMS, MARY");
  EXPECT_EQ(Row(6, 25, 33), "BROWN, AL");
  EXPECT_EQ(Row(7, 25, 54), std::string(30, ' '));

  EXPECT_EQ(Add("Eve", "Stone"), Outcome::Done);
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 3 * 82u);
  EXPECT_EQ(db.Files.Names.Read(2).LastName, "Stone          ");
}

TEST_F(EditDeleteTest, DeleteAnsweredNoChangesNothing) {
  Open({model::test::Person("Al", "Brown", 1), model::test::Person("John", "Smith", 2)});
  ExpectNoChange({"n", "<Esc><Down><Enter>N"}, [&] {
    DeleteRecord(db, *chosen);
    EXPECT_EQ(Row(4, 33, 49), Cp("│Deleting Record│"));
    EXPECT_EQ(Colors(4, 33, 49), "12,0");
    EXPECT_EQ(Row(25), std::string(26, ' ') + "Delete this record ?  Y/N " + std::string(28, ' '));
    EXPECT_EQ(Row(10, 35, 49), "Smith          ");
    EXPECT_EQ(screen().CursorRow(), 25);
    EXPECT_EQ(screen().CursorColumn(), 60);
  });
}

// The record is written first: when that fails, the index entry has not
// been touched, and the index still describes names.dat.
TEST_F(EditDeleteTest, AFailingWriteLeavesTheIndexAsItWas) {
  const std::pair<std::string, std::function<void(Database&)>> operations[] = {
      {"Zed<Enter><Enter><Enter><Enter>", [this](Database& d) { EditRecord(d, *chosen); }},
      {"y", [this](Database& d) { DeleteRecord(d, *chosen); }},
  };
  Open({model::test::Person("Al", "Brown", 1), model::test::Person("John", "Smith", 2)});
  const std::string file = model::test::ReadFile(model::kNamesFile);
  const KeyList keys = IndexKeys();
  BreakWrites();
  for (const auto& [typed, operation] : operations) {
    SCOPED_TRACE("keys " + typed);
    Choose("smith<Enter><Enter>");
    backend.Type(typed);
    EXPECT_THROW(operation(db), sys::Failure);
    EXPECT_EQ(IndexKeys(), keys);
    EXPECT_EQ(model::test::ReadFile(model::kNamesFile), file);
  }
}

}  // namespace
}  // namespace kelto::keltoadr
