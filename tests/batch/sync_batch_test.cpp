// A batch of the server's cards written as one change: killed or failing
// at each step, names.dat, names.ndx and the contact store are, after the
// next open and use of the store, as they were or hold the whole batch,
// and the cards' sync state is never ahead of the contacts.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "batch_run.hpp"
#include "interchange/contact_read.hpp"
#include "keltoadr/batch/sync_batch.hpp"
#include "model/command_store.hpp"
#include "model/import_undo.hpp"
#include "model/journal_file.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"
#include "model/store_dump.hpp"
#include "model/sync_state.hpp"
#include "support/child_process.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

// Whatever is passed as more goes in just before END, so it must be whole lines with their own
// line ends, as "NOTE:noted\r\n" is.
std::string Card(const std::string& uid, const std::string& family, const std::string& more = "") {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nN:" + family + ";Al;;;\r\nFN:Al " + family + "\r\n" + more +
         "END:VCARD\r\n";
}

model::Contact ContactIn(const std::string& card) { return interchange::ReadContacts(card).at(0).contact; }

struct Files {
  // The two names files are kept as bytes, the store as the text of a dump, so that a database
  // file laid out differently with the same contents counts as equal.
  std::string names, index, contacts;
  bool operator==(const Files&) const = default;
};

Files Now() {
  std::string dump = model::test::StoreDump();
  // Cuts the dump from the names stamp on, since the stamp may be saved anew while the contacts
  // stay as they were. The dump must contain this line: otherwise find gives npos and erase
  // throws.
  dump.erase(dump.find("SELECT * FROM names_stamp"));
  return {ReadFile(model::kNamesFile), ReadFile(model::kIndexFile), dump};
}

// On file: slot 1 Al One, slot 2 Al Two. The batch renames slot 1 (its
// record and key change), gives slot 2 a note (its record stays) and adds
// a third, appended.
class SyncBatch : public InDataDir {
 protected:
  SyncBatch() {
    WriteFile("base.vcf", Card("u1", "One") + Card("u2", "Two"));
    // EXPECT and not ASSERT, as a fatal assertion returns from its function and cannot be used in
    // a constructor.
    EXPECT_EQ(Keltoadr({"import", "base.vcf"}).status, 0);
  }

  static std::vector<SyncedWrite> Batch() {
    std::vector<SyncedWrite> writes;
    const std::pair<std::optional<int>, std::string> cards[] = {
        {1, Card("u1", "Renamed")}, {2, Card("u2", "Two", "NOTE:noted\r\n")}, {std::nullopt, Card("u3", "Three")}};
    for (const auto& [slot, card] : cards) {
      const model::Contact person = ContactIn(card);
      // The slot and contact to write, then the card's sync state: its UID, its name on the server
      // such as u3.vcf, its tag and its text. Without a slot the contact is appended.
      writes.push_back({slot, person, {person.Uid, person.Uid + ".vcf", "\"e\"", card}});
    }
    return writes;
  }

  // The store is opened, changed and published while the database is held. An observer that throws
  // or kills the process ends the write at that step, and Publish is not reached.
  static void Write(const BatchObserver& at) {
    model::DatabaseFiles files;
    ASSERT_TRUE(model::WithDatabase(files, [&](model::HeldDatabase& held) {
      model::CommandStore command = model::OpenStoreForCommand(files.Names);
      held.Changing();
      WriteSyncedBatch(files, command.Store, Batch(), at);
      held.Publish();
    }));
  }

  // After the next open and use of the store: as before, or the whole
  // batch, with the state saved only when stated.
  static void ExpectAllOrNothing(const Files& before, bool made, bool stateSaved, const std::string& where) {
    model::DatabaseFiles files;
    // Taking the database and opening the store for a command comes before any check, as this is
    // where a cut-off batch is finished or undone. Looking at the files first would show the
    // half-made state.
    ASSERT_TRUE(model::WithDatabase(files, [&](model::HeldDatabase&) {
      model::CommandStore command = model::OpenStoreForCommand(files.Names);
      EXPECT_TRUE(model::StaleSlots(command.Store, files.Names).empty()) << where;
      // All three cards' state or none. A batch that is made with no state saved is allowed; state
      // for contacts that are not there is not.
      EXPECT_EQ(model::SyncedCards(command.Store).size(), stateSaved ? 3u : 0u) << where;
      // Leaves the lambda only; the checks after it still run.
      if (!made) return;
      EXPECT_EQ(files.RecordCount(), 3) << where;
      EXPECT_EQ(command.Store.Get(1)->Person.Name.Family, "Renamed") << where;
      EXPECT_EQ(command.Store.Get(2)->Person.Note, "noted") << where;
      EXPECT_EQ(command.Store.Get(3)->Person.Uid, "u3") << where;
    })) << where;
    if (!made) {
      EXPECT_TRUE(Now() == before) << where << ": not as it was";
    }
    EXPECT_FALSE(std::filesystem::exists(model::kJournalFile)) << where;
    EXPECT_FALSE(std::filesystem::exists(model::kImportUndoFile)) << where;
  }

  // The store comes as raw bytes beside before, whose contacts are a dump and cannot be written
  // back. Journals left by the last killed run must go too, or the next open would apply them to
  // the restored files.
  static void Restore(const Files& before, const std::string& store) {
    WriteFile(model::kNamesFile, before.names);
    WriteFile(model::kIndexFile, before.index);
    WriteFile(model::kContactStoreFile, store);
    for (const char* left : {model::kJournalFile, model::kImportUndoFile, "contacts.db-journal"})
      std::filesystem::remove(left);
  }
};

struct Step {
  BatchStep at;
  bool made, stateSaved;  // after a kill there
};
// In the order the batch is written. Up to StoreCommitted the next open takes everything back,
// even though the store has its changes; from RecordsWritten on the batch stands. Steps not yet
// made must come first, as the failure test stops at the first that is.
constexpr Step kSteps[] = {{BatchStep::ContactsPut, false, false},
                           {BatchStep::StoreCommitted, false, false},
                           {BatchStep::RecordsWritten, true, false},
                           {BatchStep::StateSaved, true, true}};

TEST_F(SyncBatch, KilledAtEachStepLeavesAllOrNothing) {
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  for (const Step& step : kSteps) {
    const std::string where = "killed after step " + std::to_string(int(step.at));
    Restore(before, store);
    // Done in a child because SIGKILL lets no destructor or handler run, as in a real crash, while
    // the test itself lives on to look at the files.
    const std::string report = kelto::test::InChild([&] {
      Write([&](BatchStep done) {
        if (done == step.at) raise(SIGKILL);
      });
      return std::string("not killed");
    });
    // The text before the bracket is empty because the child died before it could return. A step
    // that is never reported gives "not killed" and fails here.
    ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")") << where;
    ExpectAllOrNothing(before, step.made, step.stateSaved, where);
  }
}

TEST_F(SyncBatch, AFailureBeforeTheBatchIsMadeLeavesEverythingAsItWas) {
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  for (const Step& step : kSteps) {
    if (step.made) break;
    const std::string where = "failed after step " + std::to_string(int(step.at));
    Restore(before, store);
    EXPECT_EQ(model::test::FailureOf([&] {
                Write([&](BatchStep done) {
                  if (done == step.at) throw sys::Failure("Disk full", "test");
                });
              }),
              "Disk full")
        << where;
    // Looked at before the database is opened again: after a failure, unlike a kill, the names
    // files must already be back as they were without the next open's help.
    EXPECT_TRUE(ReadFile(model::kNamesFile) == before.names) << where;
    EXPECT_EQ(ReadFile(model::kIndexFile), before.index) << where;
    ExpectAllOrNothing(before, false, false, where);
  }
}

TEST_F(SyncBatch, MadeWholeWithItsState) {
  const Files before = Now();
  // With no observer, so nothing interrupts the batch and its state is expected to be saved with
  // it.
  Write({});
  ExpectAllOrNothing(before, true, true, "written");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
