// keltoadr import --merge: the people the duplicate rules find on file or
// earlier in the import folded into that contact with every value of both,
// the others planned as a plain import plans them; killed or failing at
// each step of its writes it leaves names.dat, names.ndx and the contact
// store as they were or with all of it; the screens' open and change see
// the merged records.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "batch_run.hpp"
#include "interchange/contact_read.hpp"
#include "keltoadr/batch/import_intake.hpp"
#include "keltoadr/batch/import_merge_plan.hpp"
#include "keltoadr/batch/import_on_file.hpp"
#include "keltoadr/batch/import_write.hpp"
#include "merge_fixture.hpp"
#include "model/command_store.hpp"
#include "model/import_undo.hpp"
#include "model/name_match.hpp"
#include "model/read_only_open.hpp"
#include "model/record_changes.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"
#include "model/store_dump.hpp"
#include "support/child_process.hpp"
#include "system/failure.hpp"
#include "text/cp437.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

constexpr const char* kCyPark =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Park;Cy;;;\r\nFN:Cy Park\r\nTEL:089 555 0100\r\nEND:VCARD\r\n";

// A person of one e-mail address and perhaps an address line, as a card.
std::string Card(const std::string& family, const std::string& given, const std::string& email,
                 const std::string& adr = "") {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + family + ";" + given + ";;;\r\n" +
         (email.empty() ? "" : "EMAIL:" + email + "\r\n") + (adr.empty() ? "" : "ADR:" + adr + "\r\n") +
         "END:VCARD\r\n";
}

model::Contact ContactIn(const std::string& card) { return interchange::ReadContacts(card).at(0).contact; }

std::optional<model::StoredContact> Stored(int slot) {
  return model::ContactStore::Open(model::StoreOpen::Existing)->Get(slot);
}

// names.dat, names.ndx and the store's rows (without names.dat's times,
// which every write changes), and the files only a change in flight has.
struct Files {
  std::string names, index, contacts;
  bool journal, undo;
  bool operator==(const Files&) const = default;
};

Files Now() {
  std::string dump = model::test::StoreDump();
  dump.erase(dump.find("SELECT * FROM names_stamp"));
  return {ReadFile(model::kNamesFile), ReadFile(model::kIndexFile), dump, std::filesystem::exists(model::kJournalFile),
          std::filesystem::exists(model::kImportUndoFile)};
}

class ImportMerge : public InDataDir {
 protected:
  // On file: slot 1 Anna Müller (card 1), slot 2 Bo Lee with an e-mail
  // address and no address (card 3), slot 3 Ek with a family name alone.
  ImportMerge() {
    setenv("KELTO_COUNTRY", "DE", 1);
    WriteFile("base.vcf", MergeCard(1) + MergeCard(3) + Card("Ek", "", "ek@example.org"));
    EXPECT_EQ(Keltoadr({"import", "base.vcf"}).status, 0);
  }
  ~ImportMerge() override { unsetenv("KELTO_COUNTRY"); }
};

TEST_F(ImportMerge, AMergedPersonKeepsEveryValueOfBothAndTheOthersAreAdded) {
  const model::Contact keep = Stored(1)->Person;
  const model::Contact other = ContactIn(MergeCard(2));
  WriteFile("in.vcf", MergeCard(2) + MergeCard(4) + kCyPark);
  const BatchRun run = Keltoadr({"import", "--merge", "in.vcf"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("in.vcf:1: Mc Mueller, Anna Maria: merged into #1 on file\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("2 people kept; 1 person merged into contacts on file"), std::string::npos) << run.err;

  const model::Contact merged = Stored(1)->Person;
  EXPECT_EQ(merged.Name, keep.Name);
  EXPECT_EQ(merged.Uid, "one");
  ExpectEveryValueOf(merged, {&keep, &other});
  ExpectCardsOneAndTwoMerged(merged);
  // A name alone never merges: the Bo Lee at an address is another person.
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  ASSERT_EQ(db.RecordCount(), 5);
  EXPECT_EQ(Stored(4)->Person.Addresses.at(0).StreetLines.at(0), "7 Elm St");
  EXPECT_EQ(Stored(5)->Person.Name.Family, "Park");
  EXPECT_FALSE(std::filesystem::exists(model::kImportUndoFile));
}

TEST_F(ImportMerge, APlainImportOfTheSameFileMergesNobody) {
  WriteFile("in.vcf", MergeCard(2) + MergeCard(4) + kCyPark);
  const BatchRun run = Keltoadr({"import", "in.vcf"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("merged"), std::string::npos) << run.err;
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  EXPECT_EQ(db.RecordCount(), 6);
  EXPECT_EQ(Stored(1)->Person.Emails.size(), 1u);
}

TEST_F(ImportMerge, WhatIsMergedWhereAndWhatNot) {
  struct Case {
    const char* what;
    std::string file;
    int records;          // after the import
    const char* line;     // in the report
    const char* summary;  // in the report
    int status;
    int slot;              // whose contact holds property, if not 0
    const char* property;  // a value of the one merged into it
  };
  const Case cases[] = {
      {"an e-mail address on file in another case", Card("Muller", "A.", "ANNA@example.org"), 3,
       "in.vcf:1: Muller, A.: merged into #1 on file\n", "0 people kept; 1 person merged into contacts on file", 0, 1,
       "X-KELTO-MERGED-N:Muller;A.;;;"},
      {"two of the file sharing an address, none on file",
       Card("Kim", "Jo", "jo@kim.example") + Card("Kim", "J.", "JO@kim.example"), 4,
       "in.vcf:6: Kim, J.: merged into the person of in.vcf:1\n",
       "1 person kept; 1 person merged into people earlier in the import", 0, 4, "X-KELTO-MERGED-N:Kim;J.;;;"},
      {"a name on file at another address", Card("Müller", "Anna", "", ";;Ring 9;Köln;;50667;Germany"), 4, "",
       "1 person kept", 0, 0, ""},
      {"a name on file, no address, nothing else agreeing", Card("Lee", "Bo", ""), 3,
       "in.vcf:1: Lee, Bo: skipped: already on file at the same address\n", "0 people kept", 1, 0, ""},
  };
  const Files before = Now();
  for (const Case& c : cases) {
    for (const char* file : {model::kNamesFile, model::kIndexFile, model::kContactStoreFile})
      std::filesystem::remove(file);
    ASSERT_EQ(Keltoadr({"import", "base.vcf"}).status, 0) << c.what;
    ASSERT_TRUE(ReadFile(model::kNamesFile) == before.names) << c.what;
    WriteFile("in.vcf", c.file);
    const BatchRun run = Keltoadr({"import", "--merge", "in.vcf"});
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.summary), std::string::npos) << c.what << "\n" << run.err;
    model::DatabaseFiles db;
    model::OpenDatabaseReadOnly(db);
    EXPECT_EQ(db.RecordCount(), c.records) << c.what;
    if (c.slot > 0) {
      EXPECT_TRUE(Holds(Stored(c.slot)->Person.OtherProperties, c.property, [](const auto& p) { return p; })) << c.what;
    }
  }
}

// A record whose blank street a merge fills: filed as before (the screens
// open it without a rebuild and find it), and changed by the screens' edit
// with the merged contact kept.
TEST_F(ImportMerge, TheScreensSeeAFilledBlankFieldAndKeepTheMergedContact) {
  WriteFile("in.vcf",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Bo;;;\r\nEMAIL:BO@example.org\r\nTEL:040 123\r\n"
            "ADR:;;7 Elm St;Leeds;;LS1 1AA;UK\r\nEND:VCARD\r\n");
  ASSERT_EQ(Keltoadr({"import", "--merge", "in.vcf"}).status, 0);
  model::DatabaseFiles files;
  bool rebuilt = false;
  model::OpenShared(files, [&] { rebuilt = true; });
  EXPECT_FALSE(rebuilt);
  ASSERT_EQ(files.RecordCount(), 3);
  const model::AddressRecord kept = files.Names.Read(2);
  EXPECT_EQ(kept.Street.substr(0, 8), "7 Elm St");
  const model::Index found = model::MatchingEntries(files.Index, "LEE, BO");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].RecordNo, 2);

  model::AddressRecord edited = kept;
  edited.Street = model::FitField("1 Quay", model::kStreetWidth);
  ASSERT_EQ(model::EditShared(files, kept, edited), model::ChangeResult::Done);
  const model::Contact after = Stored(2)->Person;
  EXPECT_EQ(after.Phones.at(0).Value, "040 123");
  EXPECT_EQ(after.Emails.at(0).Value, "bo@example.org");
  EXPECT_EQ(after.Addresses.at(0).StreetLines.at(0), "1 Quay");
  EXPECT_EQ(after.Addresses.at(0).Locality, "Leeds");
}

// The imports the kill and the failure are tried on, one for each way the
// change can be made.
struct Scenario {
  const char* what;
  std::string file;
  int records;        // names.dat's records once it is made
  int slot;           // a slot merged into
  const char* value;  // an e-mail address or property its contact then has
  ImportStep made;    // the first step after which the import is made
};
std::vector<Scenario> Scenarios() {
  const std::string boAt = Card("Lee", "Bo", "bo@example.org", ";;7 Elm St;Leeds;;LS1 1AA;UK");
  return {
      {"appended, a street filled and a contact merged", MergeCard(2) + boAt + kCyPark, 4, 2, "7 Elm St",
       ImportStep::RecordsWritten},
      {"only a street filled: names.ndx the same", boAt, 3, 2, "7 Elm St", ImportStep::RecordsWritten},
      {"only contacts merged: names.dat unchanged", MergeCard(2), 3, 1, "am@example.net", ImportStep::StoreCommitted},
  };
}

bool ContactHas(const model::Contact& c, const std::string& value) {
  return Holds(c.Emails, value, [](const auto& e) { return e.Value; }) ||
         Holds(c.OtherProperties, value, [](const auto& p) { return p; }) ||
         Holds(c.Addresses, value, [](const auto& a) { return a.StreetLines.at(0); });
}

// The import of scenario written through WriteImport under the lock, each
// step told to at.
void WriteMerging(const Scenario& scenario, const ImportObserver& at) {
  const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
  model::DatabaseFiles db;
  model::OpenOrRebuild(db);
  model::CommandStore command = model::OpenStoreForCommand(db.Names);
  ImportIntake intake;
  std::vector<SourceFile> files;
  files.push_back({"in.vcf", {}});
  interchange::ReadContactsInto(scenario.file, std::nullopt, {}, intake.Into(files.back()));
  ImportPlan plan = PlanMergingImport(files, KeysInStore(command.Store), ContactsInStore(command.Store), "DE");
  WriteImport(db, command.Store, std::move(plan), std::move(files), at);
}

// After the next open and the next use of the store: everything as before,
// or the whole import; the store agreeing with names.dat either way, and
// the reader that writes nothing having seen what the open then made.
void ExpectAllOrNothing(const Scenario& scenario, const Files& before, bool made, const std::string& where) {
  model::DatabaseFiles view;
  model::OpenDatabaseReadOnly(view);
  std::vector<model::RecordBytes> seen;
  view.Names.Scan([&](int, const model::RecordBytes& bytes) { seen.push_back(bytes); });
  const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
  model::DatabaseFiles db;
  ASSERT_NO_THROW(model::OpenDatabase(db)) << where << ": a rebuild would be needed";
  EXPECT_EQ(db.Index, view.Index) << where;
  std::vector<model::RecordBytes> now;
  db.Names.Scan([&](int, const model::RecordBytes& bytes) { now.push_back(bytes); });
  EXPECT_TRUE(seen == now) << where << ": the reader saw other records";
  {
    model::CommandStore command = model::OpenStoreForCommand(db.Names);
    EXPECT_TRUE(model::StaleSlots(command.Store, db.Names).empty()) << where;
    EXPECT_EQ(command.Store.Records().size(), static_cast<std::size_t>(db.RecordCount())) << where;
  }
  if (!made) {
    EXPECT_TRUE(Now() == before) << where << ": not as it was";
    return;
  }
  EXPECT_EQ(db.RecordCount(), scenario.records) << where;
  EXPECT_TRUE(ContactHas(Stored(scenario.slot)->Person, scenario.value)) << where;
  EXPECT_FALSE(std::filesystem::exists(model::kJournalFile)) << where;
  EXPECT_FALSE(std::filesystem::exists(model::kImportUndoFile)) << where;
}

constexpr ImportStep kSteps[] = {
    ImportStep::Begun,          ImportStep::ContactsPut,    ImportStep::UndoSaved, ImportStep::RecordsAppended,
    ImportStep::StoreCommitted, ImportStep::RecordsWritten, ImportStep::Done};

void Restore(const Files& before, const std::string& store) {
  WriteFile(model::kNamesFile, before.names);
  WriteFile(model::kIndexFile, before.index);
  WriteFile(model::kContactStoreFile, store);
  for (const char* left : {model::kJournalFile, model::kImportUndoFile, "contacts.db-journal"})
    std::filesystem::remove(left);
}

TEST_F(ImportMerge, KilledAtEachStepLeavesAllOrNothing) {
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  for (const Scenario& scenario : Scenarios()) {
    for (ImportStep step : kSteps) {
      const std::string where = std::string(scenario.what) + ", killed after step " + std::to_string(int(step));
      Restore(before, store);
      const std::string report = kelto::test::InChild([&] {
        WriteMerging(scenario, [&](ImportStep done) {
          if (done == step) raise(SIGKILL);
        });
        return std::string("not killed");
      });
      ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")") << where;
      ExpectAllOrNothing(scenario, before, step >= scenario.made, where);
    }
  }
}

// The commands that only read. The first to run settles a cut-off import,
// so each runs alone after its own kill: every one must settle it itself.
const std::vector<std::vector<std::string>> kReaders = {
    {"export", "--format", "vcard"},    {"query", "lee"},
    {"list", "--format", "json"},       {"show", "LEE"},
    {"duplicates", "--format", "json"}, {"labels", "--all", "--output", "-"}};

std::string ReaderShows(const std::vector<std::string>& reader) {
  const BatchRun run = Keltoadr(reader);
  return reader.front() + " " + std::to_string(run.status) + "\n" + run.out;
}

TEST_F(ImportMerge, KilledAtEachStepTheReadersShowWhatTheNextChangeWillFind) {
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  std::vector<std::string> shownBefore;
  for (const std::vector<std::string>& reader : kReaders) shownBefore.push_back(ReaderShows(reader));
  for (const Scenario& scenario : Scenarios()) {
    for (ImportStep step : kSteps) {
      for (std::size_t r = 0; r < kReaders.size(); ++r) {
        const std::string where = std::string(scenario.what) + ", killed after step " + std::to_string(int(step)) +
                                  ", then " + kReaders[r].front();
        Restore(before, store);
        kelto::test::InChild([&] {
          WriteMerging(scenario, [&](ImportStep done) {
            if (done == step) raise(SIGKILL);
          });
          return std::string("not killed");
        });
        // Before any command that changes something.
        const std::string shown = ReaderShows(kReaders[r]);
        if (step < scenario.made) {
          EXPECT_EQ(shown, shownBefore[r]) << where << ": the import's merges seen";
        }
        ExpectAllOrNothing(scenario, before, step >= scenario.made, where);
        EXPECT_EQ(shown, ReaderShows(kReaders[r])) << where << ": the next change found another state";
      }
    }
  }
}

TEST_F(ImportMerge, AFailureAtEachStepLeavesEverythingAsItWas) {
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  for (const Scenario& scenario : Scenarios()) {
    for (ImportStep step : kSteps) {
      if (step >= scenario.made) break;  // made: nothing left to fail
      const std::string where = std::string(scenario.what) + ", failed after step " + std::to_string(int(step));
      Restore(before, store);
      const std::string outcome = model::test::FailureOf([&] {
        WriteMerging(scenario, [&](ImportStep done) {
          if (done == step) throw sys::Failure("Disk full", "test");
        });
      });
      EXPECT_EQ(outcome, "Disk full") << where;
      EXPECT_TRUE(ReadFile(model::kNamesFile) == before.names) << where;
      EXPECT_EQ(ReadFile(model::kIndexFile), before.index) << where;
      EXPECT_FALSE(std::filesystem::exists(model::kJournalFile)) << where;
      EXPECT_FALSE(std::filesystem::exists(model::kImportUndoFile)) << where;
      ExpectAllOrNothing(scenario, before, false, where);
    }
  }
}

// Real failures, where the step failures above are thrown: a file size
// limit from below a page up to past the store's size. The store, written
// first and the largest file, fails at each limit it does not fit; each
// failure leaves everything as it was once the store is next used, and a
// limit large enough lets the import through.
TEST_F(ImportMerge, AnImportThatCannotWriteItsFilesLeavesEverythingAsItWas) {
  const Scenario scenario = Scenarios()[0];
  WriteFile("in.vcf", scenario.file);
  const Files before = Now();
  const std::string store = ReadFile(model::kContactStoreFile);
  const auto size = static_cast<rlim_t>(store.size());
  int failures = 0;
  std::set<std::string> told;  // the failures seen, each once
  BatchRun run{};
  for (rlim_t limit = 256; limit < size + 64 * 1024; limit += 256) {
    Restore(before, store);
    {
      model::test::FileSizeLimit cap(limit);
      run = Keltoadr({"import", "--merge", "in.vcf"});
    }
    if (run.status == 0) break;
    ++failures;
    told.insert(run.err.substr(run.err.rfind("nothing imported: ")));
    const std::string where = "limit " + std::to_string(limit) + ": " + run.err;
    ASSERT_EQ(run.status, 2) << where;
    ExpectAllOrNothing(scenario, before, false, where);
  }
  EXPECT_GT(failures, 0) << "the limits cut the import somewhere";
  std::cout << failures << " limits failed the import:";
  for (const std::string& failure : told) std::cout << " " << failure.substr(0, failure.find('\n')) << ";";
  std::cout << "\n";
  ASSERT_EQ(run.status, 0) << "a limit large enough lets the import through";
  ExpectAllOrNothing(scenario, before, true, "after the import");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
