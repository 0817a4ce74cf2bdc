// The batch commands beside a keltoadr that holds the lock: they wait for
// it a moment, then say the file is busy and leave it as it was; once it
// is let go they go through, and the keltoadr sees the import at its next
// look.

#include <gtest/gtest.h>

#include "batch_run.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using namespace std::chrono_literals;

class SharedCommands : public InDataDir {};

TEST_F(SharedCommands, ImportExportAndLabelsWaitForTheLockOrSayTheFileIsBusy) {
  model::test::WriteFile("people.csv", "First Name,Last Name,Street,City\nAnn,Lee,1 Bay Rd,Hull\n");
  model::DatabaseFiles keltoadr;
  model::OpenShared(keltoadr);
  const std::string names = model::test::ReadFile(model::kNamesFile);
  {
    std::optional<model::FileLock> changing = model::FileLock::Take(model::LockMode::Exclusive, 0ms);
    ASSERT_TRUE(changing);
    const std::pair<std::vector<std::string>, std::string> busy[] = {
        {{"import", "people.csv"},
         "keltoadr import: nothing imported: names.dat: The address file is busy, try again\n"},
        {{"export"}, "keltoadr export: names.dat: The address file is busy, try again\n"},
        {{"labels", "--all", "--output", "labels.out"},
         "keltoadr labels: cannot read ./names.dat: The address file is busy, try again\n"},
    };
    for (const auto& [args, message] : busy) {
      SCOPED_TRACE(args[0]);
      BatchRun run = Keltoadr(args);
      EXPECT_NE(run.status, 0);
      EXPECT_EQ(run.err, message);
      EXPECT_EQ(model::test::ReadFile(model::kNamesFile), names);
    }
  }
  BatchRun import = Keltoadr({"import", "people.csv"});
  EXPECT_EQ(import.status, 0) << import.err;
  ASSERT_TRUE(model::LookAtDatabase(keltoadr));
  ASSERT_EQ(keltoadr.RecordCount(), 1);
  EXPECT_EQ(model::KeyText(keltoadr.Index[0]), "LEE, ANN");
  EXPECT_EQ(Keltoadr({"export"}).out, "First Name,Last Name,Street,City\r\nAnn,Lee,1 Bay Rd,Hull\r\n");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
