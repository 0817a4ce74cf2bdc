// keltoadr merge and its undo on a database imported from a vCard file:
// the merged contact holds every value of both, the other slot is deleted
// as the screens delete, and the undo puts names.dat, names.ndx and the
// store's contact rows back byte for byte, unless something changed since.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "batch_run.hpp"
#include "merge_fixture.hpp"
#include "model/contact_store.hpp"
#include "model/index.hpp"
#include "model/record_changes.hpp"
#include "model/store_dump.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// Everything a merge writes and its undo must put back.
struct Files {
  std::string names, index, contacts;
  bool operator==(const Files&) const = default;
};

Files Now() {
  std::string dump = model::test::StoreDump();
  dump.erase(dump.find("SELECT * FROM names_stamp"));  // names.dat's times, which every write changes
  return {model::test::ReadFile("names.dat"), model::test::ReadFile("names.ndx"), dump};
}

model::StoredContact ContactOf(int slot) {
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  std::optional<model::StoredContact> stored = store->Get(slot);
  EXPECT_TRUE(stored.has_value()) << slot;
  return stored.value_or(model::StoredContact{});
}

model::AddressRecord RecordAt(int slot) {
  const std::string names = model::test::ReadFile("names.dat");
  model::RecordBytes bytes{};
  const std::size_t at = static_cast<std::size_t>(slot - 1) * model::kRecordSize;
  std::copy(names.begin() + static_cast<std::ptrdiff_t>(at),
            names.begin() + static_cast<std::ptrdiff_t>(at + model::kRecordSize), bytes.begin());
  model::AddressRecord record = model::DecodeRecord(bytes);
  record.RecordNo = static_cast<std::int16_t>(slot);
  return record;
}

// The record's last name changed as the screens' edit changes it.
void EditLastName(int slot, const char* name) {
  model::DatabaseFiles files;
  const model::AddressRecord seen = RecordAt(slot);
  model::AddressRecord edited = seen;
  edited.LastName = model::FitField(name, model::kLastNameWidth);
  ASSERT_EQ(model::EditShared(files, seen, edited), model::ChangeResult::Done);
}

class MergeCommand : public InDataDir {
 protected:
  MergeCommand() {
    setenv("KELTO_COUNTRY", "DE", 1);
    model::test::WriteFile("people.vcf", kMergeCards);
    EXPECT_EQ(Keltoadr({"import", "people.vcf"}).status, 0);
    before = Now();
    keep = ContactOf(1).Person;
    other = ContactOf(2).Person;
    otherRecord = RecordAt(2);
  }
  ~MergeCommand() override { unsetenv("KELTO_COUNTRY"); }

  Files before;
  model::Contact keep, other;
  model::AddressRecord otherRecord;
};

TEST_F(MergeCommand, TheMergedContactHoldsEveryValueOfBoth) {
  const BatchRun run = Keltoadr({"merge", "#1", "#2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("#2 Mc Mueller, Anna Maria"), std::string::npos) << run.out;
  const model::Contact merged = ContactOf(1).Person;

  EXPECT_EQ(merged.Name, keep.Name);
  EXPECT_EQ(merged.Uid, "one");
  ExpectEveryValueOf(merged, {&keep, &other});
  // The same address in another case is one address; the other is added.
  ExpectCardsOneAndTwoMerged(merged);

  // The kept record is as it was; the other is deleted as the screens
  // delete, its contact kept unchanged and marked.
  EXPECT_EQ(Now().names.substr(0, model::kRecordSize), before.names.substr(0, model::kRecordSize));
  model::AddressRecord deleted = RecordAt(2);
  EXPECT_TRUE(model::IsDeleted(deleted));
  deleted.LastName[0] = 'M';
  EXPECT_EQ(model::EncodeRecord(deleted), model::EncodeRecord(otherRecord));
  const model::StoredContact gone = ContactOf(2);
  EXPECT_TRUE(gone.Deleted);
  EXPECT_EQ(gone.Person, other);
  EXPECT_NE(Now().index.find(std::string("\"") + model::DeletedMark + "c Mueller, Anna Maria\",2"), std::string::npos)
      << Now().index;
}

TEST_F(MergeCommand, UndoPutsBothBackByteForByte) {
  ASSERT_EQ(Keltoadr({"merge", "#1", "#2"}).status, 0);
  ASSERT_NE(Now(), before);
  const BatchRun undo = Keltoadr({"merge", "--undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  const Files after = Now();
  EXPECT_EQ(after.names, before.names);
  EXPECT_EQ(after.index, before.index);
  EXPECT_EQ(after.contacts, before.contacts);
  // Only the last merge, and only once.
  const BatchRun again = Keltoadr({"merge", "--undo"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("no merge to undo"), std::string::npos) << again.err;
  EXPECT_EQ(Now(), before);
}

TEST_F(MergeCommand, UndoKeepsAnotherRecordsChangeAndPutsTheTwoKeysBack) {
  ASSERT_EQ(Keltoadr({"merge", "#1", "#2"}).status, 0);
  EditLastName(3, "Leigh");
  const Files edited = Now();
  const BatchRun undo = Keltoadr({"merge", "--undo"});
  ASSERT_EQ(undo.status, 0) << undo.err;
  const Files after = Now();
  EXPECT_EQ(after.names.substr(0, 2 * model::kRecordSize), before.names.substr(0, 2 * model::kRecordSize));
  EXPECT_EQ(after.names.substr(2 * model::kRecordSize), edited.names.substr(2 * model::kRecordSize));
  // Both keys in the form they had (the import's squeezed one), the edited
  // record's as the edit left it.
  for (const char* line : {"\"M\x81LLER, ANNA\",1\r\n", "\"MCMUELLER, ANNAMARIA\",2\r\n", "\"LEIGH, BO\",3\r\n"})
    EXPECT_NE(after.index.find(line), std::string::npos) << line << " in " << after.index;
}

// Each a change another user may make after the merge; the undo must then
// refuse and leave every file as the change left it.
struct ChangeSince {
  const char* what;
  std::function<void()> change;
};

TEST_F(MergeCommand, UndoIsRefusedWhenEitherSlotChangedSince) {
  const ChangeSince changes[] = {
      {"the kept record edited", [] { EditLastName(1, "Meier"); }},
      {"the kept contact changed in the store alone",
       [] {
         std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
         model::StoredContact stored = store->Get(1).value();
         stored.Person.Note += " and again";
         model::StoreTransaction change(*store);
         change.Put(1, stored.Person, stored.Record);
         change.Commit();
       }},
      {"the deleted slot reused by an add",
       [] {
         model::DatabaseFiles files;
         ASSERT_EQ(model::AddShared(files, model::MakeRecord("Ann", "Adams", "1 Rd", "Town", 0)),
                   model::ChangeResult::Done);
       }},
  };
  for (const ChangeSince& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Keltoadr({"merge", "#1", "#2"}).status, 0);
    c.change();
    const Files changed = Now();
    const BatchRun undo = Keltoadr({"merge", "--undo"});
    EXPECT_EQ(undo.status, 1);
    EXPECT_NE(undo.err.find("changed since"), std::string::npos) << undo.err;
    EXPECT_EQ(Now(), changed);
    // A fresh database for the next case.
    std::remove("names.dat");
    std::remove("names.ndx");
    std::remove("contacts.db");
    std::remove("merge.undo");
    ASSERT_EQ(Keltoadr({"import", "people.vcf"}).status, 0);
  }
}

TEST_F(MergeCommand, DryRunTellsAndChangesNothing) {
  const BatchRun run = Keltoadr({"merge", "Müller", "Mc", "--dry-run"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("would merge #2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("am@example.net"), std::string::npos) << run.out;
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Keltoadr({"merge", "--undo"}).status, 1);
}

TEST_F(MergeCommand, ABlankFieldOfTheKeptRecordIsFilled) {
  ASSERT_EQ(Keltoadr({"merge", "#3", "#4"}).status, 0);
  const model::AddressRecord kept = RecordAt(3);
  EXPECT_EQ(kept.Street, model::FitField("7 Elm St", model::kStreetWidth));
  EXPECT_EQ(ContactOf(3).Record, model::EncodeRecord(kept));
  ASSERT_EQ(Keltoadr({"merge", "--undo"}).status, 0);
  EXPECT_EQ(Now(), before);
}

TEST_F(MergeCommand, MergesThatCannotBeAreRefusedAndChangeNothing) {
  ASSERT_EQ(Keltoadr({"merge", "#1", "#2"}).status, 0);
  const Files merged = Now();
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"merge", "#1", "#2"}, 1},      // #2 is deleted now
      {{"merge", "#1", "#1"}, 1},      // one record
      {{"merge", "#1", "#99"}, 1},     // no such slot
      {{"merge", "#1", "Nobody"}, 1},  // no name matches
      {{"merge", "#1", "#x"}, 2},      // no slot
      {{"merge", "#1"}, 2},            // OTHER missing
      {{"merge", "--undo", "#1"}, 2},  // undo takes none
  };
  for (const auto& c : cases) {
    const BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
    EXPECT_EQ(Now(), merged) << c.args.back();
  }
}

TEST_F(MergeCommand, AnUndoFileThatCannotBeRemovedStopsTheMergeBeforeAnythingIsWritten) {
  std::filesystem::create_directory("merge.undo");
  const BatchRun run = Keltoadr({"merge", "#1", "#2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("keltoadr merge: "), std::string::npos) << run.err;
  EXPECT_EQ(Now(), before);
}

TEST_F(MergeCommand, AnUndoFileNotWrittenByMergeIsRefusedAndNothingChanges) {
  ASSERT_EQ(Keltoadr({"merge", "#1", "#2"}).status, 0);
  const Files merged = Now();
  model::test::WriteFile("merge.undo", "keltoadr merge undo 1\n3\nabc\n");
  const BatchRun undo = Keltoadr({"merge", "--undo"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.err.find("merge.undo is not an undo file"), std::string::npos) << undo.err;
  EXPECT_EQ(Now(), merged);
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
