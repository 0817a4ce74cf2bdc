// An import's two writes, names.dat with names.ndx and the contact store,
// killed at each step of its order (keltoadr/batch/import_write.hpp): the
// next use finds both as they were or both with all of the import, and the
// store agreeing with names.dat slot by slot.

#include <gtest/gtest.h>
#include <signal.h>

#include "batch_run.hpp"
#include "keltoadr/batch/import_intake.hpp"
#include "keltoadr/batch/import_on_file.hpp"
#include "keltoadr/batch/import_write.hpp"
#include "model/command_store.hpp"
#include "model/contact_schema.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"
#include "support/child_process.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

// The people of csv read and planned against the database as it is.
struct Planned {
  std::vector<SourceFile> files;
  ImportPlan plan;
};
Planned Plan(const std::string& csv, model::ContactStore& store) {
  Planned p;
  ImportIntake intake;
  p.files.push_back({"in.csv", {}});
  interchange::ReadContactsInto(csv, std::nullopt, {}, intake.Into(p.files.back()));
  p.plan = PlanImport(p.files, KeysInStore(store));
  return p;
}

class ImportWrite : public InDataDir {};

TEST_F(ImportWrite, KilledAtEachStepLeavesBothAsTheyWereOrBothWithAllOfIt) {
  WriteFile("three.csv", "First Name,Last Name\nJohn,Smith\nMary,Adams\nAl,Mc Brown\n");
  ASSERT_EQ(Keltoadr({"import", "three.csv"}).status, 0);
  const std::string names = ReadFile(model::kNamesFile), index = ReadFile(model::kIndexFile),
                    store = ReadFile(model::kContactStoreFile);
  const std::string csv = "Given Name,Family Name,Mobile Phone\nAnn,Lee,555 0101\nBo,Ek,555 0102\n";
  struct Case {
    ImportStep killedAfter;
    bool imported;        // both hold the import after the next use
    bool pastTheRecords;  // before the next use the store holds contacts past names.dat's end
  };
  const Case cases[] = {{ImportStep::Begun, false, false},
                        {ImportStep::ContactsPut, false, false},
                        {ImportStep::RecordsAppended, false, false},
                        {ImportStep::StoreCommitted, false, true},
                        {ImportStep::Done, true, false}};
  for (const Case& c : cases) {
    const int step = static_cast<int>(c.killedAfter);
    WriteFile(model::kNamesFile, names);
    WriteFile(model::kIndexFile, index);
    WriteFile(model::kContactStoreFile, store);
    const std::string report = kelto::test::InChild([&] {
      const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
      model::DatabaseFiles db;
      model::OpenOrRebuild(db);
      model::CommandStore command = model::OpenStoreForCommand(db.Names);
      Planned p = Plan(csv, command.Store);
      WriteImport(db, command.Store, std::move(p.plan), std::move(p.files), [&](ImportStep done) {
        if (done == c.killedAfter) raise(SIGKILL);
      });
      return std::string("not killed");
    });
    ASSERT_EQ(report, " (the child ended with status " + std::to_string(SIGKILL) + ")") << "step " << step;

    const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
    model::DatabaseFiles db;
    ASSERT_NO_THROW(model::OpenDatabase(db)) << "step " << step << ": a rebuild would be needed";
    EXPECT_EQ(db.RecordCount(), c.imported ? 5 : 3) << "step " << step;
    {
      auto raw = model::ContactStore::Open(model::StoreOpen::Existing);
      const auto records = raw->Records();
      EXPECT_EQ(!records.empty() && records.back().first > db.RecordCount(), c.pastTheRecords) << "step " << step;
    }
    model::CommandStore command = model::OpenStoreForCommand(db.Names);
    EXPECT_FALSE(model::NamesChanged(command.Store, db.Names)) << "step " << step;
    EXPECT_TRUE(model::StaleSlots(command.Store, db.Names).empty()) << "step " << step;
    const auto records = command.Store.Records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(db.RecordCount())) << "step " << step;
    if (c.imported) {
      EXPECT_EQ(command.Store.Get(5)->Person.Phones.at(0).Value, "555 0102") << "step " << step;
    } else {
      EXPECT_TRUE(ReadFile(model::kNamesFile) == names) << "step " << step;
      EXPECT_EQ(ReadFile(model::kIndexFile), index) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
