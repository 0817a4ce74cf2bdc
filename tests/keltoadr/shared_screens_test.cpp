// The screens when another keltoadr works on the same files: the other is
// a second set of open files in this process, whose lock excludes this
// one's just as another process's would.

#include <gtest/gtest.h>

#include <functional>

#include "keltoadr/add_record.hpp"
#include "keltoadr/edit_delete.hpp"
#include "chosen_record.hpp"
#include "model/record_changes.hpp"

namespace kelto::keltoadr {
namespace {

using namespace std::chrono_literals;

class SharedScreensTest : public test::ChosenRecordTest {
 protected:
  void SetUp() override {
    ChosenRecordTest::SetUp();
    Start();
  }
  // Brown and Smith, opened here and by the other run.
  void Start() {
    db = Database{};
    other = model::DatabaseFiles{};
    Open({model::test::Person("Al", "Brown", 1), model::test::Person("John", "Smith", 2)});
    model::OpenShared(other);
  }
  // Runs the operation over keys that end where it waits for a key: it must
  // be waiting on the notice, in 15 on 4 on row 25, having beeped once.
  void ExpectNoticeUntilKey(const std::string& keys, const std::function<void()>& operation,
                            const std::string& notice) {
    const int beeps = backend.Beeps();
    backend.Type(keys);
    EXPECT_THROW(operation(), console::ScriptExhausted);
    const std::size_t before = (80 - notice.size()) / 2 - 1;  // centred as CenterText centres
    EXPECT_EQ(Row(25), std::string(before, ' ') + notice + std::string(80 - before - notice.size(), ' '));
    EXPECT_EQ(Colors(25, 1, 80), "15,4");
    EXPECT_EQ(backend.Beeps(), beeps + 1);
  }

  model::DatabaseFiles other;
};

struct RefusalCase {
  const char* name;
  bool otherDeletes;
  bool edit;  // else delete
  const char* notice;
};

// Smith is chosen here; the other run then changes or deletes it before
// this edit or delete is stored: refused with the notice, nothing written.
TEST_F(SharedScreensTest, AnEditOrDeleteOfANameAnotherUserChangedIsRefused) {
  const RefusalCase cases[] = {
      {"edit after the other's delete", true, true, "This name was deleted by another user"},
      {"delete after the other's delete", true, false, "This name was deleted by another user"},
      {"edit after the other's edit", false, true, "This name was changed by another user"},
      {"delete after the other's edit", false, false, "This name was changed by another user"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    model::test::WorkDir own;
    Start();
    Choose("smith<Enter><Enter>");
    model::AddressRecord moved = chosen->Record;
    moved.Street = model::FitField("9 Elm St", model::kStreetWidth);
    ASSERT_EQ(c.otherDeletes ? DeleteShared(other, chosen->Record) : EditShared(other, chosen->Record, moved),
              model::ChangeResult::Done);
    const std::string file = model::test::ReadFile(model::kNamesFile);
    if (c.edit)
      ExpectNoticeUntilKey(
          "Jack<Enter><Enter><Enter><Enter>", [&] { EditRecord(db, *chosen); }, c.notice);
    else
      ExpectNoticeUntilKey(
          "y", [&] { DeleteRecord(db, *chosen); }, c.notice);
    EXPECT_EQ(model::test::ReadFile(model::kNamesFile), file);
  }
}

TEST_F(SharedScreensTest, TheSearchListsWhatAnotherUserAddedSinceTheLastLook) {
  ASSERT_EQ(AddShared(other, model::test::Person("Eve", "Smithers", 0)), model::ChangeResult::Done);
  Choose("smith<Enter><Down><Enter>");
  EXPECT_EQ(chosen->Record, model::test::Person("Eve", "Smithers", 3));
  EXPECT_EQ(Row(6, 25, 54), model::PadKey("SMITHERS, EVE"));
}

// While another holds the lock: the search and the add say so and leave
// the files as they were.
TEST_F(SharedScreensTest, TheSearchAndTheAddSayTheFileIsBusy) {
  const std::string file = model::test::ReadFile(model::kNamesFile), ndx = model::test::ReadFile(model::kIndexFile);
  std::optional<model::FileLock> held = model::FileLock::Take(model::LockMode::Exclusive, 0ms);
  ASSERT_TRUE(held);
  ExpectNoticeUntilKey(
      "smith<Enter>", [&] { SearchRecords(db); }, model::kBusyMessage);
  ExpectNoticeUntilKey(
      "", [&] { AddRecord(db); }, model::kBusyMessage);  // before the form, nothing typed in vain
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile), file);
  EXPECT_EQ(model::test::ReadFile(model::kIndexFile), ndx);
  held.reset();
  Choose("smith<Enter><Enter>");
  EXPECT_EQ(chosen->Record, model::test::Person("John", "Smith", 2));
}

}  // namespace
}  // namespace kelto::keltoadr
