// The screens' add, edit and delete with the contact store beside names.dat:
// each updates the slot's contact in the same operation, a crash or a
// failure at any step leaves the two agreeing once the store is next used,
// and a database without a store is left without one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/command_store.hpp"
#include "model/contact_schema.hpp"
#include "model/journal_file.hpp"
#include "model/record_changes.hpp"
#include "model/record_contact.hpp"
#include "model/store_agreement.hpp"
#include "model/store_dump.hpp"
#include "model/work_dir.hpp"
#include "support/child_process.hpp"

namespace kelto::model {
namespace {

using test::FailureOf;
using test::Person;
using test::ReadFile;
using test::WriteFile;

// A string rather than a char, so that it can be joined to the rest of a name: D + "c Brown" is
// "Mc Brown" with its first letter overwritten, which is how a deleted record looks.
const std::string D(1, DeletedMark);

// The contact of a record with more than the record holds (a prefix, a
// UID, a phone), so a test can tell what of it a change kept.
Contact Kept(const AddressRecord& record) {
  // The number is worked into the UID and the phone, so a contact that ends up in the wrong slot
  // is noticed: record 2 gets "urn:uuid:2" and "555 0102".
  Contact person = ContactFromRecord(record);
  person.Uid = "urn:uuid:" + std::to_string(record.RecordNo);
  person.Name.Prefix = "Dr.";
  person.Phones = {{"555 010" + std::to_string(record.RecordNo), {"cell"}}};
  return person;
}

// names.dat of records (names.ndx to be rebuilt) and a store holding each
// record's Kept contact.
void Fixture(const std::vector<AddressRecord>& records) {
  // Both files may be left from the previous case of the same test. An old index would describe
  // other records, and an old store other contacts.
  std::filesystem::remove(kContactStoreFile);
  std::filesystem::remove(kIndexFile);
  WriteFile(kNamesFile, test::RecordsBytes(records));
  ContactStore store = MakeStoreFromNames(NamesFile::Open());
  StoreTransaction transaction(store);
  // The first store holds plain contacts made from the records; Put replaces each with its richer
  // Kept form. The encoded record stored beside it must equal the bytes in names.dat, or the slot
  // would count as stale before the test has begun.
  for (const AddressRecord& record : records) transaction.Put(record.RecordNo, Kept(record), EncodeRecord(record));
  transaction.Commit();
}

std::vector<AddressRecord> LiveThree() {
  return {Person("John", "Smith", 1), Person("Mary", "Adams", 2), Person("Al", "Mc Brown", 3)};
}

using Change = std::function<ChangeResult(DatabaseFiles&, const ChangeObserver&)>;

// One change and the state it must lead to. The same expectations serve the undisturbed run and
// the runs that are killed or fail, so a recovered contact has to equal one written directly.
struct ScreenChange {
  const char* what;
  std::vector<AddressRecord> records;
  Change change;
  int slot;
  AddressRecord record;   // the slot's record afterwards
  StoredContact contact;  // the slot's contact afterwards
};

// The lambdas run long after this function has returned, so they capture the records by value; a
// reference would dangle.
std::vector<ScreenChange> Changes() {
  const std::vector<AddressRecord> three = test::ThreeRecords();  // slot 2 deleted
  const AddressRecord smith = three[0];
  const AddressRecord moved = MakeRecord("John", "Smith", "9 Elm St", "Springfield IL 62701", 1);
  // Only the street differs between smith and moved, so just the street lines are replaced;
  // prefix, UID and phone must survive the edit.
  Contact movedContact = Kept(smith);
  movedContact.Addresses[0].StreetLines = {"9 Elm St"};
  const AddressRecord brown = three[2];
  const AddressRecord brownDeleted = Person("Al", D + "c Brown", 3);
  const AddressRecord eve = Person("Eve", "Stone", 2);
  const AddressRecord zed = Person("Zed", "Young", 4);
  // The starting records decide which slot an add takes. With slot 2 deleted, Eve goes into slot 2
  // and must inherit nothing from the contact there; with three live records, Zed is appended as
  // slot 4. The deleted contact is expected with its name whole, while the record bytes beside it
  // carry the mark.
  return {
      {"an edit keeps what the changed field did not come from", three,
       [=](DatabaseFiles& f, const ChangeObserver& o) { return EditShared(f, smith, moved, {}, o); }, 1, moved,
       StoredContact{movedContact, EncodeRecord(moved), false}},
      {"a delete marks the contact and keeps it", three,
       [=](DatabaseFiles& f, const ChangeObserver& o) { return DeleteShared(f, brown, {}, o); }, 3, brownDeleted,
       StoredContact{Kept(brown), EncodeRecord(brownDeleted), true}},
      {"an add into a reused slot gets a new contact", three,
       [=](DatabaseFiles& f, const ChangeObserver& o) { return AddShared(f, eve, {}, o); }, 2, eve,
       StoredContact{ContactFromRecord(eve), EncodeRecord(eve), false}},
      {"an appended add gets a contact", LiveThree(),
       [=](DatabaseFiles& f, const ChangeObserver& o) { return AddShared(f, zed, {}, o); }, 4, zed,
       StoredContact{ContactFromRecord(zed), EncodeRecord(zed), false}},
  };
}

// The store as the next use finds it: recovered, brought up to names.dat.
CommandStore NextUse() {
  // Goes through the same opening as the program, so whatever a cut-short change left is dealt
  // with before the caller looks. The lock is local and is let go on return, while the returned
  // store stays open.
  DatabaseFiles files;
  OpenShared(files);
  std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive);
  return OpenStoreForCommand(files.Names);
}

// The slot's record and contact; every other slot's contact as it was, and
// the store in agreement with names.dat.
void ExpectAgreeing(const std::string& where, int slot, const AddressRecord& record, const StoredContact& contact) {
  // This must come before names.dat is read, so that the checks below see both files after
  // recovery. Made has to be false: a store built anew from the records would have lost the phones
  // and UIDs that Kept added.
  CommandStore store = NextUse();
  EXPECT_FALSE(store.Made) << where;
  EXPECT_EQ(NamesFile::Open().Read(slot), record) << where;
  EXPECT_EQ(store.Store.Get(slot), contact) << where;
  EXPECT_TRUE(StaleSlots(store.Store, NamesFile::Open()).empty()) << where;
  EXPECT_FALSE(NamesChanged(store.Store, NamesFile::Open())) << where;
}

class ScreenChangeStore : public test::InWorkDir {};

TEST_F(ScreenChangeStore, EachChangeUpdatesItsContactInTheSameOperation) {
  for (const ScreenChange& c : Changes()) {
    Fixture(c.records);
    DatabaseFiles files;
    OpenShared(files);
    ASSERT_EQ(c.change(files, {}), ChangeResult::Done) << c.what;
    // The fixture's store already agreed with names.dat, so the change had no other contact to
    // bring up first.
    EXPECT_EQ(files.ContactsBroughtUp, 0) << c.what;
    // Checked without a further use of the store: the change itself agrees.
    std::optional<ContactStore> store = ContactStore::Open(StoreOpen::Existing);
    ASSERT_TRUE(store) << c.what;
    EXPECT_EQ(store->Get(c.slot), c.contact) << c.what;
    EXPECT_EQ(NamesFile::Open().Read(c.slot), c.record) << c.what;
    EXPECT_FALSE(NamesChanged(*store, NamesFile::Open())) << c.what;
    EXPECT_TRUE(StaleSlots(*store, NamesFile::Open()).empty()) << c.what;
    // Guards against a change that touches its neighbours. For the appended slot 4 nothing is
    // skipped and all three starting contacts are compared.
    for (const AddressRecord& other : c.records) {
      if (other.RecordNo == c.slot) continue;
      EXPECT_EQ(store->Get(other.RecordNo)->Person, Kept(other)) << c.what << ": slot " << other.RecordNo;
    }
  }
}

TEST_F(ScreenChangeStore, ADatabaseWithoutAStoreIsLeftWithoutOne) {
  for (const ScreenChange& c : Changes()) {
    // Fixture is not used here because it makes a store. The index of the previous case is removed
    // so that it cannot be taken for this one's.
    WriteFile(kNamesFile, test::RecordsBytes(c.records));
    std::filesystem::remove(kIndexFile);
    DatabaseFiles files;
    OpenShared(files);
    ASSERT_EQ(c.change(files, {}), ChangeResult::Done) << c.what;
    EXPECT_EQ(files.Names.Read(c.slot), c.record) << c.what;
    EXPECT_FALSE(std::filesystem::exists(kContactStoreFile)) << c.what;
  }
}

TEST_F(ScreenChangeStore, AChangeKilledAtEachStepAgreesAtTheNextUse) {
  // In the order a change goes through them; the comparison with RecordWritten below relies on the
  // enumerators having that order too. Writing the record is the turning point: before it the
  // change is lost as a whole, from it on the change must be completed.
  const ChangeStep steps[] = {ChangeStep::Begun, ChangeStep::ContactWritten, ChangeStep::RecordWritten,
                              ChangeStep::StampWritten, ChangeStep::Committed};
  for (const ScreenChange& c : Changes()) {
    for (ChangeStep step : steps) {
      const std::string where = std::string(c.what) + ", killed after step " + std::to_string(int(step));
      Fixture(c.records);
      const std::string oldNames = ReadFile(kNamesFile);
      // Empty for the appended slot 4, which has no contact yet; after an early kill it must be
      // empty again.
      const std::optional<StoredContact> oldContact = ContactStore::Open(StoreOpen::Existing)->Get(c.slot);
      const std::string report = kelto::test::InChild([&] {
        DatabaseFiles files;
        OpenShared(files);
        // SIGKILL cannot be caught and no destructor runs, so the child neither rolls back nor
        // tidies up. Whatever is repaired is repaired by the next use.
        c.change(files, [&](ChangeStep done) {
          if (done == step) raise(SIGKILL);
        });
        return std::string("not killed");
      });
      // Shows that the step was reached. Without this, a change that never called the observer for
      // the step would end normally and the case would test nothing.
      ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")") << where;
      if (step < ChangeStep::RecordWritten) {
        // Nothing of the change: an appended slot is not there at all.
        CommandStore store = NextUse();
        EXPECT_EQ(store.Store.Get(c.slot), oldContact) << where;
        EXPECT_EQ(ReadFile(kNamesFile), oldNames) << where;
        EXPECT_TRUE(StaleSlots(store.Store, NamesFile::Open()).empty()) << where;
      } else {
        ExpectAgreeing(where, c.slot, c.record, c.contact);
      }
    }
  }
}

TEST_F(ScreenChangeStore, AChangeFailingAtEachStepLeavesBothAsTheyWere) {
  // Here the exception unwinds through the change, which must undo its own work at once, with no
  // next use to help. Committed is not listed, since by then both files hold the change.
  const ChangeStep steps[] = {ChangeStep::Begun, ChangeStep::ContactWritten, ChangeStep::RecordWritten,
                              ChangeStep::StampWritten};
  for (const ScreenChange& c : Changes()) {
    for (ChangeStep step : steps) {
      const std::string where = std::string(c.what) + ", failed after step " + std::to_string(int(step));
      Fixture(c.records);
      const std::string names = ReadFile(kNamesFile);
      const std::string store = test::StoreDump();
      DatabaseFiles files;
      OpenShared(files);
      const std::string outcome = FailureOf([&] {
        c.change(files, [&](ChangeStep done) {
          if (done == step) throw sys::Failure("Disk full", "test");
        });
      });
      // Every case starts with three records, so a slot above 3 means an append. Once an appended
      // record is written the change counts as done: the failure does not reach the caller, and
      // the contact is left to the next use. An edit of slot 1 that fails at the same step is
      // taken back instead.
      const bool appendKept = c.slot > 3 && step >= ChangeStep::RecordWritten;
      if (appendKept) {
        // The record is on file; its contact is the one the next use makes.
        EXPECT_EQ(outcome, "no failure") << where;
        ExpectAgreeing(where, c.slot, c.record, c.contact);
        continue;
      }
      EXPECT_EQ(outcome, "Disk full") << where;
      EXPECT_EQ(ReadFile(kNamesFile), names) << where;
      EXPECT_EQ(test::StoreDump(), store) << where;
      EXPECT_FALSE(std::filesystem::exists(kJournalFile)) << where;
    }
  }
}

TEST_F(ScreenChangeStore, AnEditThatCannotWriteItsFilesLeavesBothAsTheyWere) {
  const ScreenChange edit = Changes()[0];
  Fixture(edit.records);
  const std::string names = ReadFile(kNamesFile);
  const std::string store = test::StoreDump();
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(kContactStoreFile));
  std::string outcome;
  int failures = 0;
  // Each round allows files 512 bytes more, so the write that fails moves on through the change.
  // The upper bound, 64 KiB above the store's size, ends the loop even if no limit ever suffices;
  // the check of outcome after the loop then fails.
  for (rlim_t limit = 512; limit < size + 64 * 1024 && outcome != "no failure"; limit += 512) {
    DatabaseFiles files;
    OpenShared(files);
    {
      // The block confines the limit to the change itself, so opening the files before it and
      // checking them after it run without the limit.
      test::FileSizeLimit cap(limit);
      outcome = FailureOf([&] { edit.change(files, {}); });
    }
    if (outcome == "no failure") break;
    ++failures;
    ASSERT_EQ(ReadFile(kNamesFile), names) << "limit " << limit << ": " << outcome;
    ASSERT_EQ(test::StoreDump(), store) << "limit " << limit << ": " << outcome;
  }
  EXPECT_GT(failures, 0) << "the limits cut the change somewhere";
  EXPECT_EQ(outcome, "no failure") << "a limit large enough lets the change through";
  ExpectAgreeing("after the change", edit.slot, edit.record, edit.contact);
}

TEST_F(ScreenChangeStore, NamesChangedBehindTheStoresBackIsBroughtUpAtTheNextChangeAndToldOnce) {
  Fixture(LiveThree());
  // Another program rewrites Adams's street; the store still has the old.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a later time on the file system's clock
  std::vector<AddressRecord> records = LiveThree();
  // Records have a fixed length, so the file keeps its size and the size alone cannot give the
  // change away.
  records[1] = MakeRecord("Mary", "Adams", "7 Oak Rd", "Springfield IL 62701", 2);
  WriteFile(kNamesFile, test::RecordsBytes(records));
  DatabaseFiles files;
  OpenShared(files);
  // The edit is of slot 1, yet slot 2 is the stale one: a change first brings up whatever else
  // differs. The count of 1 below is Adams and does not include the edit itself.
  EXPECT_EQ(EditShared(files, records[0], Person("Jon", "Smith", 1)), ChangeResult::Done);
  EXPECT_EQ(files.ContactsBroughtUp, 1);
  std::optional<ContactStore> store = ContactStore::Open(StoreOpen::Existing);
  Contact adams = Kept(LiveThree()[1]);
  adams.Addresses[0].StreetLines = {"7 Oak Rd"};
  EXPECT_EQ(store->Get(2)->Person, adams) << "the rest of the contact kept";
  // Cleared by hand, as a caller does after telling the user, so that a zero after the delete
  // means the delete added nothing.
  files.ContactsBroughtUp = 0;  // told
  EXPECT_EQ(DeleteShared(files, records[2]), ChangeResult::Done);
  EXPECT_EQ(files.ContactsBroughtUp, 0) << "told once, not at every change";
}

// Edits of slot, count times, each moving it to the next street number.
std::string EditMany(int slot, int count) {
  DatabaseFiles files;
  OpenShared(files);
  for (int n = 1; n <= count; ++n) {
    // Read afresh in each round, because EditShared refuses an edit whose seen record is no longer
    // the one on file. The other process edits another slot, so it never causes such a refusal.
    const AddressRecord seen = files.Names.Read(slot);
    const AddressRecord moved =
        MakeRecord(seen.FirstName, seen.LastName, std::to_string(n) + " Elm St", "Springfield IL 62701", seen.RecordNo);
    ChangeResult result = EditShared(files, seen, moved);
    if (result != ChangeResult::Done) return "edit " + std::to_string(n) + " not done";
  }
  return "";
}

TEST_F(ScreenChangeStore, TwoProgramsChangingAtOnceLeaveTheStoreAgreeing) {
  Fixture(LiveThree());
  // Each child opens its own files, and the slots differ, so the two never conflict over a record;
  // what they compete for is the lock, names.dat and the store.
  kelto::test::Child first([] { return EditMany(1, 40); });
  kelto::test::Child second([] { return EditMany(3, 40); });
  EXPECT_EQ(first.Report(), "");
  EXPECT_EQ(second.Report(), "");
  CommandStore store = NextUse();
  // Zero means that the last stamp saved matches names.dat and no slot's bytes differ. An edit
  // that saved its stamp without regard to the other process would leave something to reproject
  // here.
  EXPECT_EQ(store.Reprojected, 0) << "every change kept the store up to date";
  for (int slot : {1, 3}) {
    EXPECT_EQ(store.Store.Get(slot)->Person.Addresses[0].StreetLines, std::vector<std::string>{"40 Elm St"});
    EXPECT_EQ(store.Store.Get(slot)->Person.Phones.size(), 1u) << "the rest kept";
  }
}

}  // namespace
}  // namespace kelto::model
