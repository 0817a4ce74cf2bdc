/*
 * Opens the database read-only from files each test lays out in its work directory, then checks
 * the result code, the records held in memory and the bytes on disk. A good index gives Loaded and
 * is used as it stands; one that is missing or does not fit gives Rebuilt, with both files left
 * alone. The spelling of one key tells which index is in use.
 */
#include "model/read_only_open.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/work_dir.hpp"
#include "text/ascii.hpp"

namespace kelto::model {
namespace {

using test::Person;
using test::ReadFile;
using test::RecordsBytes;
using test::WriteFile;

const std::string D(1, DeletedMark);
const std::vector<AddressRecord> kThree = test::ThreeRecords();
const std::string kAddedIndex = test::kThreeAddedIndex;

// Follows the index order, not slot order: slots 3 and 1 come out as Mc Brown, Smith.
std::vector<std::string> LastNames(const DatabaseFiles& db) {
  std::vector<std::string> names;
  for (const AddressRecord& r : LiveRecords(db)) names.emplace_back(text::Trim(r.LastName));
  return names;
}

class ReadOnlyOpen : public test::InWorkDir {
 protected:
  DatabaseFiles db;
};

TEST_F(ReadOnlyOpen, AMissingDatabaseIsEmptyAndNotCreated) {
  EXPECT_EQ(OpenDatabaseReadOnly(db), Opened::Loaded);
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_TRUE(LiveRecords(db).empty());
  EXPECT_FALSE(std::filesystem::exists(kNamesFile));
}

TEST_F(ReadOnlyOpen, TakesATrustedIndexAndListsLiveRecordsInItsOrder) {
  WriteFile(kNamesFile, RecordsBytes(kThree));
  WriteFile(kIndexFile, kAddedIndex);
  EXPECT_EQ(OpenDatabaseReadOnly(db), Opened::Loaded);
  // Entry 0 is the deleted record 2, whose mark sorts first. A rebuild would have spelled this key
  // with its space, MC BROWN.
  EXPECT_EQ(KeyText(db.Index[1]), "MCBROWN, AL") << "the file's own keys";
  EXPECT_EQ(LastNames(db), (std::vector<std::string>{"Mc Brown", "Smith"}));
}

// Missing, cut short, disagreeing with the records: built in memory as a
// rebuild would, and nothing on disk changes.
TEST_F(ReadOnlyOpen, BuildsAnUntrustedIndexInMemoryOnly) {
  // In turn: no file, one entry for three records, and a key without the deleted mark for record
  // 2, which is deleted.
  for (std::optional<std::string> ndx :
       {std::optional<std::string>(), std::optional<std::string>("\"SMITH, JOHN\",1\r\n"),
        std::optional<std::string>("\"ADAMS, MARY\",2\r\n\"MCBROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n")}) {
    SCOPED_TRACE(ndx.value_or("no names.ndx"));
    std::filesystem::remove(kIndexFile);
    WriteFile(kNamesFile, RecordsBytes(kThree));
    if (ndx) WriteFile(kIndexFile, *ndx);
    EXPECT_EQ(OpenDatabaseReadOnly(db), Opened::Rebuilt);
    EXPECT_EQ(KeyText(db.Index[1]), "MC BROWN, AL");
    EXPECT_EQ(LastNames(db), (std::vector<std::string>{"Mc Brown", "Smith"}));
    EXPECT_EQ(std::filesystem::exists(kIndexFile), ndx.has_value());
    if (ndx) {
      EXPECT_EQ(ReadFile(kIndexFile), *ndx);
    }
    EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes(kThree));
  }
}

TEST_F(ReadOnlyOpen, ANamesFileThatCannotBeReadFails) {
  // A directory under that name exists but cannot be read as records, even by root, whom
  // permission bits would not stop.
  std::filesystem::create_directory(kNamesFile);
  EXPECT_NE(test::FailureOf([&] { OpenDatabaseReadOnly(db); }), "no failure");
}

}  // namespace
}  // namespace kelto::model
