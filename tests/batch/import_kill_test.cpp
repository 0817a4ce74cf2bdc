// keltoadr import killed (SIGKILL) at random moments, from before it reads
// its file to after it is done: every time the database is whole, as before
// or with all of the file, the next start needs no rebuild, and the next
// use of the contact store finds a contact for each record.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "batch_run.hpp"
#include "model/command_store.hpp"
#include "model/contact_schema.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"
#include "model/store_dump.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

pid_t StartImport(const std::string& file, const char* option = nullptr) {
  pid_t child = fork();
  if (child == 0) {
    std::string program = KELTO_BIN_DIR "/keltoadr";
    if (option)
      execl(program.c_str(), program.c_str(), "import", option, file.c_str(), static_cast<char*>(nullptr));
    else
      execl(program.c_str(), program.c_str(), "import", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The store's rows without names.dat's times, which every write changes.
std::string StoreRows() {
  std::string dump = model::test::StoreDump();
  return dump.erase(dump.find("SELECT * FROM names_stamp"));
}

using Clock = std::chrono::steady_clock;

class ImportKilled : public InDataDir {
 protected:
  // The database as it is now, put back before each run.
  void Save() {
    names = ReadFile(model::kNamesFile);
    index = ReadFile(model::kIndexFile);
    store = ReadFile(model::kContactStoreFile);
  }
  void Reset() const {
    WriteFile(model::kNamesFile, names);
    WriteFile(model::kIndexFile, index);
    WriteFile(model::kContactStoreFile, store);
    for (const std::string& left : {std::string(model::kContactStoreFile) + "-journal", std::string("import.undo")})
      std::filesystem::remove(left);
  }
  // How long an import of many.csv takes, let run to its end.
  Clock::duration WholeImport(const char* option) {
    auto start = Clock::now();
    int status = 0;
    waitpid(StartImport("many.csv", option), &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return Clock::now() - start;
  }
  // An import of many.csv into the database saved, killed after a random
  // part (up to 1.2 times) of whole; what to trace.
  std::string KilledImport(std::mt19937& random, Clock::duration whole, const char* option) const {
    Reset();
    auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole * (random() % 1200) / 1000);
    pid_t child = StartImport("many.csv", option);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return "killed after " + std::to_string(delay.count()) + " us";
  }

  std::string names, index, store;
};

TEST_F(ImportKilled, AtAnyMomentLeavesAllOrNothing) {
  constexpr int kPeople = 20000;
  std::string csv = "First Name,Last Name\n";
  for (int i = 0; i < kPeople; ++i) csv += "P,Name" + std::to_string(i) + "\n";
  WriteFile("many.csv", csv);
  WriteFile("three.csv", "First Name,Last Name\nJohn,Smith\nMary,Adams\nAl,Mc Brown\n");
  ASSERT_EQ(Keltoadr({"import", "three.csv"}).status, 0);
  Save();
  const auto whole = WholeImport(nullptr);
  const std::string all = ReadFile(model::kIndexFile);

  std::mt19937 random(13);
  int before = 0, imported = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(KilledImport(random, whole, nullptr));

    model::DatabaseFiles view;
    EXPECT_EQ(model::OpenDatabaseReadOnly(view), model::Opened::Loaded);
    model::DatabaseFiles db;
    EXPECT_NO_THROW(model::OpenDatabase(db)) << "a rebuild would be needed";
    EXPECT_EQ(db.Index, view.Index);
    {
      const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
      model::CommandStore command = model::OpenStoreForCommand(db.Names);
      EXPECT_EQ(command.Store.Records().size(), static_cast<std::size_t>(db.RecordCount())) << "a contact a slot";
      EXPECT_TRUE(model::StaleSlots(command.Store, db.Names).empty());
    }
    if (db.RecordCount() == 3) {
      ++before;
      EXPECT_TRUE(ReadFile(model::kNamesFile) == names);
      EXPECT_EQ(ReadFile(model::kIndexFile), index);
    } else {
      ++imported;
      EXPECT_EQ(db.RecordCount(), 3 + kPeople);
      EXPECT_TRUE(ReadFile(model::kIndexFile) == all);
    }
  }
  std::cout << "whole import " << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
            << " ms; killed as before " << before << " times, with all of it " << imported << " times\n";
}

// The same for import --merge: a person of the file merged into a contact
// on file (its record's blank street filled), the others appended; killed
// at any moment, the next use finds the three as they were, store rows
// included, or all of it.
TEST_F(ImportKilled, WithMergesAtAnyMomentLeavesAllOrNothing) {
  constexpr int kPeople = 8000;
  std::string csv = "First Name,Last Name,E-mail Address,Street\nJon,Smith,JS@example.org,12 High St\n";
  for (int i = 0; i < kPeople; ++i) csv += "P,Name" + std::to_string(i) + ",p" + std::to_string(i) + "@example.org,\n";
  WriteFile("many.csv", csv);
  WriteFile("three.csv",
            "First Name,Last Name,E-mail Address\nJohn,Smith,js@example.org\nMary,Adams,ma@example.org\nAl,Mc "
            "Brown,\n");
  ASSERT_EQ(Keltoadr({"import", "three.csv"}).status, 0);
  Save();
  const std::string rows = StoreRows();
  const auto whole = WholeImport("--merge");
  const std::string all = ReadFile(model::kIndexFile);

  std::mt19937 random(17);
  int before = 0, imported = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(KilledImport(random, whole, "--merge"));

    model::DatabaseFiles view;
    EXPECT_EQ(model::OpenDatabaseReadOnly(view), model::Opened::Loaded);
    const model::AddressRecord seen = view.Names.Read(1);
    model::DatabaseFiles db;
    EXPECT_NO_THROW(model::OpenDatabase(db)) << "a rebuild would be needed";
    EXPECT_EQ(db.Index, view.Index);
    EXPECT_EQ(db.Names.Read(1), seen) << "the reader saw another record";
    std::optional<model::StoredContact> smith;
    {
      const model::FileLock lock = model::LockForCommand(model::LockMode::Exclusive);
      model::CommandStore command = model::OpenStoreForCommand(db.Names);
      EXPECT_EQ(command.Store.Records().size(), static_cast<std::size_t>(db.RecordCount())) << "a contact a slot";
      EXPECT_TRUE(model::StaleSlots(command.Store, db.Names).empty());
      smith = command.Store.Get(1);
    }
    ASSERT_TRUE(smith.has_value());
    if (db.RecordCount() == 3) {
      ++before;
      EXPECT_TRUE(ReadFile(model::kNamesFile) == names);
      EXPECT_EQ(ReadFile(model::kIndexFile), index);
      EXPECT_TRUE(StoreRows() == rows) << "the store's contacts are not as they were";
    } else {
      ++imported;
      EXPECT_EQ(db.RecordCount(), 3 + kPeople);
      EXPECT_TRUE(ReadFile(model::kIndexFile) == all);
      EXPECT_EQ(db.Names.Read(1).Street.substr(0, 10), "12 High St");
      EXPECT_EQ(smith->Person.Addresses.at(0).StreetLines.at(0), "12 High St");
      EXPECT_EQ(smith->Person.Emails.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists("import.undo"));
  }
  std::cout << "whole import --merge " << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
            << " ms; killed as before " << before << " times, with all of it " << imported << " times\n";
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
