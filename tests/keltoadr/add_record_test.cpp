/*
 * Drives AddRecord with scripted keys and compares what it leaves behind: the bytes of names.dat,
 * the index in memory, the record count and the screen. A test opens the database first, then
 * queues the keys for the form and the Y/N prompt, and only then calls AddRecord, which takes them
 * as it goes. Records are 82 bytes, so file sizes show whether a slot was reused or a record
 * appended. The failure tests spoil writing only after the database is open, and the last tests
 * work on a file with no record number left.
 */
#include "keltoadr/add_record.hpp"

#include <gtest/gtest.h>

#include "database_fixture.hpp"

namespace kelto::keltoadr {
namespace {

using Keys = std::vector<std::pair<std::string, int>>;
// Stands in place of a last name's first letter, as deletion leaves it: D + "mith" is a deleted
// Smith.
const std::string D(1, model::DeletedMark);

class AddRecordTest : public test::DatabaseTest {
 protected:
  // The four fields typed in insert mode, each ended with Enter.
  static std::string Fields(const std::string& first, const std::string& last, const std::string& street = "1 Elm St",
                            const std::string& city = "Salem OR 97301") {
    // An empty argument still sends its Enter, so the form moves on. The answer to the prompt
    // isn't included; each test adds its own.
    return first + "<Enter>" + last + "<Enter>" + street + "<Enter>" + city + "<Enter>";
  }
};

TEST_F(AddRecordTest, FirstRecordOfAnEmptyFile) {
  Open();
  backend.Type(Fields("John", "Smith") + "y");
  EXPECT_EQ(AddRecord(db), Outcome::Done);
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile),
            model::test::RecordsBytes({model::MakeRecord("John", "Smith", "1 Elm St", "Salem OR 97301", 1)}));
  EXPECT_EQ(IndexKeys(), (Keys{{"SMITH, JOHN", 1}}));
  EXPECT_EQ(db.RecordCount(), 1);
}

TEST_F(AddRecordTest, TheScreenAndTheConfirmationPrompt) {
  Open();
  backend.Type(Fields("John", "Smith"));
  // No answer follows the four fields, so the script runs out at the prompt and the screen stays
  // as it was at that moment.
  EXPECT_THROW(AddRecord(db), console::ScriptExhausted);
  const console::Screen& s = backend.Shown();
  EXPECT_EQ(kelto::test::RowBytes(s, 4, 32, 50), Cp("│Adding New Record│"));
  EXPECT_EQ(kelto::test::RowColors(s, 4, 32, 50), "15,2");
  EXPECT_EQ(kelto::test::RowBytes(s, 17, 32, 45), "Correct ? Y/N ");
  EXPECT_EQ(kelto::test::RowColors(s, 17, 32, 45), "14,0");
  EXPECT_EQ(kelto::test::RowBytes(s, 9, 35, 44), "John      ");
  EXPECT_EQ(kelto::test::RowBytes(s, 25, 1, 12), "CURSOR KEYS:");
}

TEST_F(AddRecordTest, ReusesTheSlotOfTheSmallestDeletedKey) {
  Open({model::test::Person("John", D + "mith", 1), model::test::Person("Mary", D + "dams", 2),
        model::test::Person("Al", "Brown", 3)});
  // An unchanged size afterwards shows that the record was written over a slot and not appended.
  auto before = std::filesystem::file_size(model::kNamesFile);
  backend.Type(Fields("Eve", "Stone") + "Y");
  AddRecord(db);
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), before);
  // The count covers slots, deleted ones included, so reusing one leaves it at 3.
  EXPECT_EQ(db.RecordCount(), 3);
  // D + "DAMS" sorts before D + "MITH": its slot, 2, is taken.
  EXPECT_EQ(IndexKeys(), (Keys{{D + "MITH, JOHN", 1}, {"BROWN, AL", 3}, {"STONE, EVE", 2}}));
  EXPECT_EQ(db.Files.Names.Read(2).LastName, "Stone          ");
  // Record 2 starts at byte 82 and its number is at offset 80 within it, low byte first: 2 is 02
  // 00. The length 2 is given because the string would otherwise end at the zero byte.
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile).substr(82 + 80, 2), std::string("\x02\x00", 2));
}

// The key drops the blank and the case of the name, so "Mc Donald" and "MCDONALD" both give
// "MCDONALD, ANN".
TEST_F(AddRecordTest, RefusesANameWhoseSqueezedKeyIsOnFile) {
  Open();
  backend.Type(Fields("Ann", "Mc Donald") + "Y");
  AddRecord(db);
  EXPECT_EQ(IndexKeys(), (Keys{{"MCDONALD, ANN", 1}}));
  backend.Type(Fields("ANN", "MCDONALD") + "Y" + "<Down>");
  // A refused name also returns Done; the message, the beep and the unchanged count tell it apart
  // from a stored one.
  EXPECT_EQ(AddRecord(db), Outcome::Done);
  EXPECT_EQ(backend.Shown().At(20, 25).ch, 'T');
  EXPECT_EQ(kelto::test::RowBytes(backend.Shown(), 20, 25, 52), "That name is already on file");
  EXPECT_EQ(backend.Beeps(), 1);
  EXPECT_EQ(db.RecordCount(), 1);
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 82u);
}

TEST_F(AddRecordTest, CorrectionAfterNStoresTheCorrectedName) {
  Open();
  // N clears the prompt's first 15 cells; the fields are then edited in
  // overwrite mode: Down to the last name, "Jones" over "Smith".
  backend.Type(Fields("John", "Smith") + "n" + "<Down>Jones<Enter><Enter><Enter>" + "x" + "Y");
  // The x typed at the second prompt is neither Y nor N; the Y after it still stores the record.
  EXPECT_EQ(AddRecord(db), Outcome::Done);
  EXPECT_EQ(db.Files.Names.Read(1).LastName, "Jones          ");
  EXPECT_EQ(IndexKeys(), (Keys{{"JONES, JOHN", 1}}));
  // N blanked columns 30-44 in blue; the prompt written again since covers
  // 32-45, leaving 30 and 31 plain blue.
  EXPECT_EQ(Colors(17, 30, 31), "1,1");
  EXPECT_EQ(Colors(17, 32, 45), "14,0");
}

TEST_F(AddRecordTest, EscapeStoresNothing) {
  // Esc is tried in the first field, and again after N has led back from the prompt to the form.
  for (const char* keys : {"Jo<Esc>", "John<Enter>Smith<Enter><Enter><Enter>N<Esc>"}) {
    SCOPED_TRACE(keys);
    Database fresh;
    // Each round starts from an unused Database; the one of the round before goes into fresh and
    // is destroyed at the end of this round.
    std::swap(db, fresh);
    Open();
    backend.Type(keys);
    EXPECT_EQ(AddRecord(db), Outcome::Abandoned);
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 0u);
  }
}

TEST_F(AddRecordTest, AFailingWriteLeavesIndexCountAndFileAsTheyWere) {
  // The deleted record makes the add write over slot 1; the append has a test of its own further
  // down.
  Open({model::test::Person("John", D + "mith", 1), model::test::Person("Al", "Brown", 2)});
  Keys before = IndexKeys();
  std::string bytes = model::test::ReadFile(model::kNamesFile);
  // Must follow Open, as it swaps the descriptor that is already open on names.dat.
  BreakWrites();
  // The second name shows that the first failure left a state from which an add can be tried
  // again, with the same result.
  for (const char* name : {"Stone", "Young"}) {
    backend.Type(Fields("Eve", name) + "Y");
    EXPECT_THROW(AddRecord(db), sys::Failure);
    EXPECT_EQ(IndexKeys(), before);
    EXPECT_EQ(db.RecordCount(), 2);
    EXPECT_EQ(model::test::ReadFile(model::kNamesFile), bytes);
  }
}

}  // namespace
}  // namespace kelto::keltoadr

namespace kelto::keltoadr {
namespace {

// Without a deleted slot the record goes to the end of the file, so this covers the append and not
// the overwrite.
TEST_F(AddRecordTest, AFailingAppendLeavesIndexCountAndFileAsTheyWere) {
  Open({model::test::Person("Al", "Brown", 1)});
  BreakWrites();
  backend.Type(Fields("Eve", "Stone") + "Y");
  EXPECT_THROW(AddRecord(db), sys::Failure);
  EXPECT_EQ(IndexKeys(), (Keys{{"BROWN, AL", 1}}));
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 82u);
}

// The limit lets the append write 40 bytes of its record before it fails.
TEST_F(AddRecordTest, AnAppendStoppedPartWayLeavesNoFragmentBehindTheLastRecord) {
  Open({model::test::Person("Al", "Brown", 1)});
  const std::string bytes = model::test::ReadFile(model::kNamesFile);
  backend.Type(Fields("Eve", "Stone") + "Y");
  {
    // 82 + 40 = 122 bytes hold the first record and 40 of the 82 bytes of the second. The block
    // confines the limit to the add.
    model::test::FileSizeLimit limit(82 + 40);
    EXPECT_EQ(model::test::FailureOf([&] { AddRecord(db); }), "Disk full");
  }
  // Equal bytes mean that the 40 written ones were taken off again; otherwise the file would end
  // in part of a record.
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile), bytes);
  EXPECT_EQ(IndexKeys(), (Keys{{"BROWN, AL", 1}}));
  EXPECT_EQ(db.RecordCount(), 1);
}

// 32767 records of zero bytes (a sparse file): every record number is taken.
class FullFileTest : public AddRecordTest {
 protected:
  void OpenFull(bool withDeletedSlot) {
    model::test::WriteFile(model::kNamesFile, "");
    // Growing the empty file fills it with zero bytes: 32767 * 82 = 2686894. The cast makes the
    // product a wide unsigned number.
    std::filesystem::resize_file(model::kNamesFile,
                                 static_cast<std::uintmax_t>(model::kMaxRecords) * model::kRecordSize);
    if (withDeletedSlot) {
      // The deleted record has to be in the file before Open, so that the index has its key and
      // the add can find slot 5. The inner block closes this second handle first.
      model::NamesFile file = model::NamesFile::Open();
      file.Write(5, model::test::Person("Old", D + "ld", 5));
    }
    // Called without records, so it keeps the names.dat prepared above.
    Open();
  }
};

TEST_F(FullFileTest, IsSaidOnTheStatusRowBeforeTheForm) {
  OpenFull(false);
  const auto size = std::filesystem::file_size(model::kNamesFile);
  backend.Type("x");
  EXPECT_EQ(AddRecord(db), Outcome::Done);
  EXPECT_EQ(backend.KeysLeft(), 0u) << "the notice waits for a key";
  EXPECT_EQ(backend.Beeps(), 1);
  const console::Screen& s = backend.Shown();
  // The message has 38 characters; with 20 blanks before it and 22 after it fills the row's 80
  // columns.
  EXPECT_EQ(kelto::test::RowBytes(s, 25, 1, 80),
            std::string(20, ' ') + "The address file is full (32767 names)" + std::string(22, ' '));
  EXPECT_EQ(kelto::test::RowColors(s, 25, 1, 80), "15,4");
  EXPECT_EQ(kelto::test::RowBytes(s, 4, 32, 50), Cp("│Adding New Record│"));
  EXPECT_EQ(kelto::test::RowBytes(s, 9, 16, 26), std::string(11, ' ')) << "no form is drawn";
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), size);
  EXPECT_EQ(db.RecordCount(), model::kMaxRecords);
}

TEST_F(FullFileTest, WithADeletedSlotTakesTheRecordThere) {
  OpenFull(true);
  backend.Type(Fields("Eve", "Stone") + "Y");
  EXPECT_EQ(AddRecord(db), Outcome::Done);
  // No beep: the notice of a full file isn't given while a deleted slot is left.
  EXPECT_EQ(backend.Beeps(), 0);
  EXPECT_EQ(db.Files.Names.Read(5).LastName, "Stone          ");
  EXPECT_EQ(db.RecordCount(), model::kMaxRecords);
}

}  // namespace
}  // namespace kelto::keltoadr
