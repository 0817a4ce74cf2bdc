/*
 * Checks how the contact store notices that names.dat has changed and how the two are brought back
 * together. The store keeps a stamp for the file as a whole and, with each contact, the record
 * bytes it was projected to: the stamp tells that something may have changed, the bytes tell which
 * slots did. BringStoreUpToDate passes a stale slot's old contact and new record to a projection
 * callback, then renews the stamp. The tests make a store from known records, change the file
 * behind it or cut a change short by an interrupt, a size limit or a kill, and compare both sides;
 * the last ones add a second process.
 */
#include "model/store_agreement.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/contact_change.hpp"
#include "model/contact_schema.hpp"
#include "model/file_lock.hpp"
#include "model/record_contact.hpp"
#include "model/store_dump.hpp"
#include "model/work_dir.hpp"
#include "support/child_process.hpp"

namespace kelto::model {
namespace {

using namespace std::chrono_literals;
using test::FailureOf;
using test::Person;
using test::ReadFile;
using test::WriteFile;

const std::string D(1, DeletedMark);

// Opens the file anew at each call, so a check sees what is on disk now, even after the file was
// replaced by another under the same name.
NamesFile Names() { return NamesFile::Open(); }

// names.dat of records and the store made from it.
ContactStore MadeFrom(const std::vector<AddressRecord>& records) {
  // names.dat has to be written first, since both the contacts and the stamp are taken from it. A
  // store left from an earlier round is made anew, so tests can call this in a loop.
  WriteFile(kNamesFile, test::RecordsBytes(records));
  return MakeStoreFromNames(Names());
}

// Holds things a record has no field for, such as a phone, a middle name and a country. If they
// are missing later, the contact was rebuilt from its record instead of kept.
Contact Whole(std::string_view uid) {
  Contact person;
  person.Uid = uid;
  person.Name = {"", "Mary", "Ann", "St John", "", "Mary Ann St John"};
  person.Phones = {{"+1 555 0100", {"cell"}}};
  person.Addresses = {{{"Flat 2", "1 Main St"}, "Springfield", "IL", "62701", "USA", "US", {"home"}}};
  return person;
}

// The projection's stand-in: the old contact kept, the four fields
// replaced from the record, so a test can tell a re-projected contact.
Contact KeepAndReplace(int, const StoredContact& old, const AddressRecord& now) {
  // Starts from a copy of the old contact and takes just the given and family names from the
  // record; addresses, phones and Uid stay as they were. The slot is not needed, but the
  // callback's signature has it.
  Contact person = old.Person;
  const Contact fields = ContactFromRecord(now);
  person.Name.Given = fields.Name.Given;
  person.Name.Family = fields.Name.Family;
  return person;
}

class StoreAgreementTest : public test::InWorkDir {};

TEST_F(StoreAgreementTest, TheStoreMadeFromNamesHoldsEachRecordsFourFields) {
  std::vector<AddressRecord> records = test::ThreeRecords();
  // The two awkward records: one entirely blank, and one whose bytes 0x84 and 0x81 must come back
  // as the ä and ü of row 5 in the table.
  records.push_back(MakeRecord("", "", "", "", 4));
  records.push_back(MakeRecord("Zo\x84", "M\x81ller", "", "10115 Berlin", 5));
  ContactStore store = MadeFrom(records);
  // A null locality means the contact has no address at all; a null street means an address
  // without street lines. Row 2 expects "dams" because the deletion mark took the place of the A:
  // the mark is dropped from the contact, but the letter cannot be recovered.
  struct Expected {
    int slot;
    const char *given, *family, *street, *locality, *region, *postalCode;
    bool deleted;
  };
  // CityStateZip is read as a locality line where it reads as one.
  const Expected table[] = {{1, "John", "Smith", "1 Main St", "Springfield", "IL", "62701", false},
                            {2, "Mary", "dams", "1 Main St", "Springfield", "IL", "62701", true},
                            {3, "Al", "Mc Brown", "1 Main St", "Springfield", "IL", "62701", false},
                            {4, "", "", nullptr, nullptr, nullptr, nullptr, false},
                            {5, "Zoä", "Müller", nullptr, "Berlin", "", "10115", false}};
  for (const Expected& e : table) {
    std::optional<StoredContact> stored = store.Get(e.slot);
    ASSERT_TRUE(stored) << e.slot;
    EXPECT_EQ(stored->Person.Name.Given, e.given) << e.slot;
    EXPECT_EQ(stored->Person.Name.Family, e.family) << e.slot;
    EXPECT_EQ(stored->Deleted, e.deleted) << e.slot;
    // Slots count from 1 and the vector from 0. The stored bytes are those of the record as it is
    // on file, mark included, since later comparisons are made against them.
    EXPECT_EQ(stored->Record, EncodeRecord(records[static_cast<std::size_t>(e.slot - 1)])) << e.slot;
    if (!e.locality) {
      EXPECT_TRUE(stored->Person.Addresses.empty()) << e.slot;
      continue;
    }
    ASSERT_EQ(stored->Person.Addresses.size(), 1u) << e.slot;
    const PostalAddress& address = stored->Person.Addresses[0];
    EXPECT_EQ(address.StreetLines, e.street ? std::vector<std::string>{e.street} : std::vector<std::string>{});
    EXPECT_EQ(address.Locality, e.locality) << e.slot;
    EXPECT_EQ(address.Region, e.region) << e.slot;
    EXPECT_EQ(address.PostalCode, e.postalCode) << e.slot;
  }
  EXPECT_FALSE(NamesChanged(store, Names()));
  EXPECT_TRUE(StaleSlots(store, Names()).empty());
}

// Each change to names.dat made behind the store's back, and whether it
// changes a record's bytes.
struct BehindTheBack {
  const char* what;
  std::function<void()> change;
  // In ascending order, as StaleSlots gives them; the length is also the number BringStoreUpToDate
  // must return.
  std::vector<int> staleSlots;
};

TEST_F(StoreAgreementTest, AChangeBehindTheStoresBackIsSeenAndOnlyChangedSlotsListed) {
  const std::vector<AddressRecord> records = test::ThreeRecords();
  const std::string bytes = test::RecordsBytes(records);
  std::string otherBytes = bytes;
  // Record 2 starts at offset kRecordSize, so this is its fourth byte.
  otherBytes[kRecordSize + 3] = 'X';  // same size, one byte of record 2
  // Three of the cases leave every record's bytes alone and still change the stamp: they must be
  // noticed but list no slot. A slot also counts as stale when only one side has it, as slot 4
  // after the addition, or slots 2 and 3 after the cut, where the store has contacts without
  // records.
  const BehindTheBack cases[] = {
      {"touched", [] { utime(kNamesFile, nullptr); }, {}},
      {"rewritten with the same bytes", [&] { WriteFile(kNamesFile, bytes); }, {}},
      {"same size, other bytes", [&] { WriteFile(kNamesFile, otherBytes); }, {2}},
      {"a record added", [&] { WriteFile(kNamesFile, bytes + test::RecordsBytes({Person("N", "New", 4)})); }, {4}},
      {"cut to one record", [&] { WriteFile(kNamesFile, bytes.substr(0, kRecordSize)); }, {2, 3}},
      {"replaced by a copy",
       [&] {
         WriteFile("copy", bytes);
         rename("copy", kNamesFile);
       },
       {}}};
  for (const BehindTheBack& c : cases) {
    ContactStore store = MadeFrom(records);
    ASSERT_FALSE(NamesChanged(store, Names())) << c.what;
    std::this_thread::sleep_for(2ms);  // a later time on any clock the file system keeps
    c.change();
    EXPECT_TRUE(NamesChanged(store, Names())) << c.what;
    std::vector<int> stale;
    for (const StaleSlot& slot : StaleSlots(store, Names())) stale.push_back(slot.Slot);
    EXPECT_EQ(stale, c.staleSlots) << c.what;
    // With no stale slot this returns 0 and still renews the stamp; otherwise the check that
    // follows would report a change for ever after a mere touch.
    EXPECT_EQ(BringStoreUpToDate(store, Names(), KeepAndReplace), static_cast<int>(c.staleSlots.size())) << c.what;
    EXPECT_FALSE(NamesChanged(store, Names())) << c.what;
    EXPECT_TRUE(StaleSlots(store, Names()).empty()) << c.what;
  }
}

TEST_F(StoreAgreementTest, BringingUpToDateReprojectsChangedRecordsAndKeepsTheRest) {
  ContactStore store = MadeFrom(test::ThreeRecords());
  {
    StoreTransaction transaction(store);
    // The contact says Mary St John while the bytes beside it say John Smith. That does not make
    // the slot stale, because it is the bytes that are compared with names.dat and never the names
    // in the contact.
    transaction.Put(1, Whole("u1"), EncodeRecord(Person("John", "Smith", 1)));
    transaction.Commit();
  }
  // Records 2 and 3 are written with the bytes they had, so the callback must be asked about slot
  // 1 alone.
  WriteFile(kNamesFile,
            test::RecordsBytes({Person("Jon", "Smyth", 1), test::ThreeRecords()[1], Person("Al", "Mc Brown", 3)}));
  std::vector<int> asked;
  const int changed =
      BringStoreUpToDate(store, Names(), [&](int slot, const StoredContact& old, const AddressRecord& now) {
        asked.push_back(slot);
        EXPECT_EQ(old.Record, EncodeRecord(Person("John", "Smith", 1))) << "the bytes it was projected to";
        return KeepAndReplace(slot, old, now);
      });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(asked, std::vector<int>{1});
  Contact expected = Whole("u1");
  expected.Name.Given = "Jon";
  expected.Name.Family = "Smyth";
  EXPECT_EQ(store.Get(1)->Person, expected);
  EXPECT_EQ(store.Get(1)->Record, EncodeRecord(Person("Jon", "Smyth", 1)));
}

// ----- failures and kills -----

// Counts the connection's progress callbacks and interrupts its statement
// at the n-th (once: the rollback after it must run); 0 never interrupts.
struct Interrupt {
  // The count is raised before it is compared, so the first callback is number 1 and an at of 0 is
  // never met.
  int at = 0;
  int count = 0;
  // The callbacks counted up to just before the commit: the border between steps that must leave
  // nothing and steps where the commit may already have taken effect.
  int beforeCommit = 0;
  static int Callback(void* self) {
    auto* interrupt = static_cast<Interrupt*>(self);
    // A result other than 0 makes SQLite abandon the running statement with an interrupt error.
    // Later callbacks are past the number and return 0, which lets the rollback run.
    return ++interrupt->count == interrupt->at ? 1 : 0;
  }
};

// One change of the store made of many statements: a whole contact over an
// existing one, a deletion, a new slot, the stamp.
void BigChange(ContactStore& store, Interrupt* interrupt = nullptr) {
  // If a statement fails, the exception leaves before Commit and the transaction's destructor has
  // to roll back.
  StoreTransaction transaction(store);
  transaction.Put(1, Whole("u1"), EncodeRecord(Person("Mary", "St John", 1)));
  transaction.MarkDeleted(3, EncodeRecord(Person("Al", D + "c Brown", 3)));
  transaction.Put(4, Whole("u4"), EncodeRecord(Person("Mary", "St John", 4)));
  // Made-up numbers, not the stamp of names.dat; they serve as one more write that must vanish
  // with the rest.
  transaction.SaveNamesStamp({1, 2, 3, 4});
  if (interrupt) interrupt->beforeCommit = interrupt->count;
  transaction.Commit();
}

std::string InterruptedChange(Interrupt& interrupt) {
  auto store = ContactStore::Open(StoreOpen::Existing);
  // An interval of 1 asks for the callback as often as SQLite offers it, about once per virtual
  // machine instruction. It is set after Open, so the statements run while opening are not
  // counted.
  sqlite3_progress_handler(store->Handle(), 1, &Interrupt::Callback, &interrupt);
  std::string outcome = FailureOf([&] { BigChange(*store, &interrupt); });
  // Autocommit is off exactly while a transaction is open. The text is added to the outcome, so
  // the caller can test for the error and for this in one string.
  if (sqlite3_get_autocommit(store->Handle()) == 0) outcome += " and the transaction stayed open";
  return outcome;
}

TEST_F(StoreAgreementTest, AChangeInterruptedAtEachStepLeavesTheStoreAsItWas) {
  MadeFrom(test::ThreeRecords());
  const std::string before = test::StoreDump();
  // A trial run that is never interrupted; its count gives the number of points at which the loop
  // below can cut.
  Interrupt whole;
  ASSERT_EQ(InterruptedChange(whole), "no failure");
  const std::string after = test::StoreDump();
  ASSERT_NE(after, before);
  ASSERT_GT(whole.beforeCommit, 50) << "the change has many steps to be cut at";
  for (int step = 1; step < whole.count; ++step) {
    MakeStoreFromNames(Names());  // names.dat as it was, so the same stamp
    Interrupt interrupt{step};
    const std::string outcome = InterruptedChange(interrupt);
    ASSERT_NE(outcome.find("interrupted"), std::string::npos) << "step " << step << ": " << outcome;
    ASSERT_EQ(outcome.find("stayed open"), std::string::npos) << "step " << step << ": " << outcome;
    const std::string dump = test::StoreDump();
    // Cut before the commit: nothing of the change; cut in the commit's own
    // statement (which may report the interrupt once it is durable): all
    // of it or nothing, never a part.
    if (step <= whole.beforeCommit) {
      ASSERT_EQ(dump, before) << "step " << step;
    } else {
      ASSERT_TRUE(dump == before || dump == after) << "step " << step;
    }
  }
}

TEST_F(StoreAgreementTest, AChangeThatCannotWriteItsFilesLeavesTheStoreAsItWas) {
  MadeFrom(test::ThreeRecords());
  const std::string before = test::StoreDump();
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(kContactStoreFile));
  // Limits from below the store's own size up: the journal, then the
  // database's pages, fail to be written at each point.
  std::string outcome;
  for (rlim_t limit = 512; limit < size + 64 * 1024 && outcome != "no failure"; limit += 512) {
    // Opened anew in each round and before the limit is set, so a failure can come only from the
    // change. It is closed again before the dump, which then reads the store as it was left on
    // disk.
    auto store = ContactStore::Open(StoreOpen::Existing);
    {
      test::FileSizeLimit cap(limit);
      outcome = FailureOf([&] { BigChange(*store); });
    }
    store.reset();
    if (outcome != "no failure") {
      ASSERT_EQ(test::StoreDump(), before) << "limit " << limit << ": " << outcome;
    }
  }
  EXPECT_EQ(outcome, "no failure") << "a limit large enough lets the change through";
}

// What a slot holds after a kill at a step and the recovery.
enum class After { Old, Reprojected, New };

TEST_F(StoreAgreementTest, AChangeKilledAtEachStepIsRecoveredFromTheStampAndRecordBytes) {
  struct Case {
    ChangeStep killedAfter;
    After outcome;
  };
  // A kill after StampWritten ends like one after RecordWritten: the new stamp is part of the
  // uncommitted transaction and is lost with the contact, while the record is already in
  // names.dat.
  const Case cases[] = {{ChangeStep::Begun, After::Old},
                        {ChangeStep::ContactWritten, After::Old},
                        {ChangeStep::RecordWritten, After::Reprojected},
                        {ChangeStep::StampWritten, After::Reprojected},
                        {ChangeStep::Committed, After::New}};
  const AddressRecord newRecord = Person("Jon", "Smyth", 2);
  for (const Case& c : cases) {
    const int at = static_cast<int>(c.killedAfter);
    // The returned store is dropped at once, so no connection is open when the child starts;
    // SQLite does not allow one to be carried across a fork.
    MadeFrom(test::ThreeRecords());
    const std::string report = kelto::test::InChild([&] {
      // The system releases this lock when the child is killed, so the parent can take it below.
      std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive);
      auto store = ContactStore::Open(StoreOpen::Existing);
      NamesFile names = Names();
      WriteContactChange(*store, names, 2, newRecord, Whole("new"), [&](ChangeStep done) {
        if (done == c.killedAfter) raise(SIGKILL);
      });
      return std::string("not killed");
    });
    ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")") << "step " << at;
    std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive);
    auto store = ContactStore::Open(StoreOpen::Existing);
    const bool recordWritten = c.outcome != After::Old;
    EXPECT_EQ(Names().Read(2) == newRecord, recordWritten) << "step " << at;
    // After an early kill both sides are old, and after the commit both are new. Only in between
    // is the record ahead of the stamp.
    EXPECT_EQ(NamesChanged(*store, Names()), c.outcome == After::Reprojected) << "step " << at;
    std::vector<int> stale;
    for (const StaleSlot& slot : StaleSlots(*store, Names())) stale.push_back(slot.Slot);
    EXPECT_EQ(stale, c.outcome == After::Reprojected ? std::vector<int>{2} : std::vector<int>{}) << "step " << at;
    BringStoreUpToDate(*store, Names(), KeepAndReplace);
    const StoredContact now = *store->Get(2);
    EXPECT_EQ(now.Record, EncodeRecord(Names().Read(2))) << "step " << at << ": the store agrees with names.dat";
    const Contact fromOld = ContactFromRecord(test::ThreeRecords()[1]);
    switch (c.outcome) {
      case After::Old: EXPECT_EQ(now.Person, fromOld) << "step " << at; break;
      case After::Reprojected:
        EXPECT_EQ(now.Person.Name.Family, "Smyth") << "step " << at;
        // The old contact was made from a record and has no Uid. Had the child's uncommitted
        // contact survived, this would read "new".
        EXPECT_EQ(now.Person.Uid, "") << "step " << at << ": the uncommitted contact is gone";
        break;
      case After::New: EXPECT_EQ(now.Person, Whole("new")) << "step " << at; break;
    }
    EXPECT_FALSE(NamesChanged(*store, Names())) << "step " << at;
  }
}

TEST_F(StoreAgreementTest, ADeletionMarksTheContactAndKeepsStoreAndRecordTogether) {
  ContactStore store = MadeFrom(test::ThreeRecords());
  NamesFile names = Names();
  const AddressRecord deleted = Person("Al", D + "c Brown", 3);
  WriteDeletionChange(store, names, 3, deleted);
  EXPECT_TRUE(store.Get(3)->Deleted);
  // The name in the contact is still "Mc Brown" whole, though the record on file has lost its M to
  // the mark.
  EXPECT_EQ(store.Get(3)->Person, ContactFromRecord(test::ThreeRecords()[2])) << "the contact is kept";
  EXPECT_EQ(Names().Read(3), deleted);
  EXPECT_FALSE(NamesChanged(store, Names()));
  EXPECT_TRUE(StaleSlots(store, Names()).empty());
}

// ----- two processes -----

// Writes transactions of slots first.. apart from another process doing
// the same, and reads back each: "" when none failed.
std::string WriteMany(int first, int count) {
  try {
    auto store = ContactStore::Open(StoreOpen::Existing);
    for (int slot = first; slot < first + count; ++slot) {
      // One transaction for each slot, so the two processes' commits interleave and each often
      // finds the store in use by the other.
      StoreTransaction transaction(*store);
      transaction.Put(slot, Whole("u" + std::to_string(slot)),
                      EncodeRecord(Person("A", "B", static_cast<std::int16_t>(slot))));
      transaction.Commit();
      if (!store->Get(slot)) return "slot not read back";
    }
  } catch (const sys::Failure& failure) {
    return failure.Message();
  }
  return "";
}

TEST_F(StoreAgreementTest, TwoProcessesWritingAtOnceWaitForEachOtherInsteadOfFailing) {
  // Starts from a store without contacts. The slots 1 to 150 and 1001 to 1150 do not overlap, so
  // 300 contacts at the end mean that no write was lost.
  MadeFrom({});
  kelto::test::Child first([] { return WriteMany(1, 150); });
  kelto::test::Child second([] { return WriteMany(1001, 150); });
  EXPECT_EQ(first.Report(), "");
  EXPECT_EQ(second.Report(), "");
  auto store = ContactStore::Open(StoreOpen::Existing);
  EXPECT_EQ(store->Records().size(), 300u);
}

TEST_F(StoreAgreementTest, AChangeWaitsForAReaderInsteadOfReportingBusy) {
  MadeFrom(test::ThreeRecords());
  // Another process holds a read of the store open for a while.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  kelto::test::Child reader([&] {
    sqlite3* db = nullptr;
    sqlite3_open(kContactStoreFile, &db);
    // BEGIN alone locks nothing; it is the SELECT that takes SQLite's shared lock, which is then
    // held until COMMIT.
    sqlite3_exec(db, "BEGIN; SELECT count(*) FROM contact;", nullptr, nullptr, nullptr);
    if (write(ready[1], "r", 1) != 1) return std::string("no pipe");
    std::this_thread::sleep_for(700ms);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return std::string();
  });
  char byte;
  // Waits until the reader has its lock. Without this the change could commit before the read
  // began, and there would be nothing to wait for.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  auto store = ContactStore::Open(StoreOpen::Existing);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FailureOf([&] { BigChange(*store); }), "no failure");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(reader.Report(), "");
  close(ready[0]);
  close(ready[1]);
  // The reader holds on for 700 ms after its signal; 300 leaves room for the time that passes
  // before the clock here is started.
  EXPECT_GE(waited, 300ms) << "the commit had to wait for the reader";
  EXPECT_EQ(store->Get(4)->Person, Whole("u4"));
}

}  // namespace
}  // namespace kelto::model
