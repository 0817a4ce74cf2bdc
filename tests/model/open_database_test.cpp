#include "model/open_database.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "model/read_only_open.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::Person;
using test::ReadFile;
using test::RecordsBytes;
using test::WriteFile;

const std::string D(1, DeletedMark);

Index Entries(const std::vector<std::pair<std::string, int>>& keys) {
  Index index;
  for (const auto& [key, no] : keys) index.push_back(MakeEntry(key, static_cast<std::int16_t>(no)));
  return index;
}

class OpenDatabaseTest : public ::testing::Test {
 protected:
  // Start-up, counting the announcements of a rebuild.
  StartUp OpenRecovering() {
    return OpenOrRebuild(db, [this] {
      EXPECT_FALSE(db.Names.IsOpen());  // names.dat is closed while the program shows its notice
      ++announced;
    });
  }
  // The message of the MissingIndex that OpenDatabase throws, or "".
  std::string MissingReason() {
    try {
      OpenDatabase(db);
    } catch (const MissingIndex& missing) {
      return missing.Message();
    }
    return "";
  }

  test::WorkDir dir;
  DatabaseFiles db;
  int announced = 0;
};

const std::vector<AddressRecord> kThree = {Person("John", "Smith", 1), Person("Mary", D + "dams", 2),
                                           Person("Al", "Brown", 3)};
const std::string kThreeIndex = "\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n";

TEST_F(OpenDatabaseTest, CreatesAnEmptyDatabaseAndSavesNoIndexForIt) {
  EXPECT_EQ(OpenRecovering().how, Opened::Loaded);
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_TRUE(db.Index.empty());
  EXPECT_EQ(std::filesystem::file_size(kNamesFile), 0u);
  SaveIndex(db);
  EXPECT_FALSE(std::filesystem::exists(kIndexFile));
  EXPECT_EQ(announced, 0);  // no notice
}

TEST_F(OpenDatabaseTest, SignalsAMissingIndexWithNothingHalfLoaded) {
  // The rebuild that follows makes the index from the records; until then
  // nothing of a file that could not be used is kept.
  WriteFile(kNamesFile, RecordsBytes(kThree));
  EXPECT_EQ(MissingReason(), "File not found");
  EXPECT_TRUE(db.Index.empty());
  WriteFile(kIndexFile, "\"SMITH, JOHN\",1\r\n");
  EXPECT_EQ(MissingReason(), "Input past end");
  EXPECT_TRUE(db.Index.empty());
}

TEST_F(OpenDatabaseTest, LoadsATrustedIndexIgnoringLinesBeyondTheRecords) {
  std::vector<AddressRecord> five;
  for (int i = 1; i <= 5; ++i) five.push_back(Person("P", "Name" + std::to_string(i), static_cast<std::int16_t>(i)));
  WriteFile(kNamesFile, RecordsBytes(five));
  std::string lines;
  for (int i = 1; i <= 5; ++i) lines += "\"NAME" + std::to_string(i) + ", P\"," + std::to_string(i) + "\r\n";
  WriteFile(kIndexFile, lines + "\"NAME6, P\",6\r\n");
  EXPECT_EQ(MissingReason(), "");
  EXPECT_EQ(db.RecordCount(), 5);
  EXPECT_EQ(db.Index[4], MakeEntry("NAME5, P", 5));
  EXPECT_EQ(OpenRecovering().how, Opened::Loaded);
  EXPECT_EQ(announced, 0);
}

TEST_F(OpenDatabaseTest, RebuildsFromTrimmedUpperCaseKeysAnnouncingItOnce) {
  WriteFile(kNamesFile, RecordsBytes({Person("ann marie", "Mc Donald", 1), Person(" john", "smith", 2),
                                      Person("Mary", D + "dams", 3), Person("Al ", "  Brown", 4)}));
  EXPECT_EQ(OpenRecovering().how, Opened::Rebuilt);
  EXPECT_EQ(announced, 1);

  Index expected = Entries({{D + "DAMS, MARY", 3}, {"BROWN, AL", 4}, {"MC DONALD, ANN MARIE", 1}, {"SMITH, JOHN", 2}});
  EXPECT_EQ(db.Index, expected);
  EXPECT_EQ(ReadFile(kIndexFile), FormatIndexFile(expected));
}

// A copied or damaged file whose records all claim to be record 1: each is
// indexed at its own slot, so the rebuilt index loads and an edit of any of
// them writes back where it came from.
TEST_F(OpenDatabaseTest, IndexesARecordWithAWrongStoredNumberAtItsPosition) {
  WriteFile(kNamesFile,
            RecordsBytes({Person("John", "Smith", 1), Person("Mary", "Adams", 1), Person("Al", "Brown", 9)}));
  OpenRecovering();
  EXPECT_EQ(db.Index, Entries({{"ADAMS, MARY", 2}, {"BROWN, AL", 3}, {"SMITH, JOHN", 1}}));
  EXPECT_EQ(db.Names.Read(3).RecordNo, 3);
}

TEST_F(OpenDatabaseTest, RebuildsAnIndexFileThatCannotBeTrusted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",3\r\n", "Input past end"},
      {"\"" + D + "DAMS, MARY\",2\r\nBROWN, AL,3\r\n\"SMITH, JOHN\",1\r\n", "Bad index line"},
      {"\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",4\r\n\"SMITH, JOHN\",1\r\n", "Bad record number"},
      {"\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",1\r\n\"SMITH, JOHN\",1\r\n", "Record number twice"},
      // Deleted in the index, live on disk: the next add would overwrite it.
      {"\"" + D + "DAMS, MARY\",2\r\n\"" + D + "ROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n", "Index disagrees with records"},
      // Live in the index, deleted on disk.
      {"\"ADAMS, MARY\",2\r\n\"BROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n", "Index disagrees with records"},
      // The old name of a record edited since: never found by its own.
      {"\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",3\r\n\"SMYTH, JOHN\",1\r\n", "Index disagrees with records"},
      // One line moved: a search would list the wrong names first, an add
      // miss the name already there.
      {"\"" + D + "DAMS, MARY\",2\r\n\"SMITH, JOHN\",1\r\n\"BROWN, AL\",3\r\n", "Index out of order"},
      {"\"BROWN, AL\",3\r\n\"" + D + "DAMS, MARY\",2\r\n\"SMITH, JOHN\",1\r\n", "Index out of order"},
      // No line feed for 300 KB, and a first line one byte over the longest.
      {std::string(300000, 'x'), "Index line too long"},
      {std::string(300000, '\0'), "Index line too long"},
      {"\"" + D + "DAMS, MARY\",0000000000000000000000000002\r\n\"BROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n",
       "Index line too long"},
  };
  for (const auto& [contents, reason] : cases) {
    WriteFile(kNamesFile, RecordsBytes(kThree));
    WriteFile(kIndexFile, contents);
    EXPECT_EQ(MissingReason(), reason) << contents;
    RebuildIndex(db);
    EXPECT_EQ(ReadFile(kIndexFile), kThreeIndex) << contents;
    EXPECT_EQ(db.Index.size(), 3u);
  }
}

// Each form a key gets from the program is trusted: squeezed by an add,
// trimmed by an edit or a rebuild, the deleted key by a delete.
TEST_F(OpenDatabaseTest, TrustsEveryKeyFormTheProgramWrites) {
  WriteFile(kNamesFile, RecordsBytes({Person("Ann", "Mc Donald", 1), Person("Bo", "Mc Coy", 2),
                                      Person("Cy", D + "ee Vo", 3), Person("Di", D + "u", 4)}));
  const std::string ndx = "\"" + D + "EE VO, CY\",3\r\n\"" + D +
                          "u, Di\",4\r\n\"MC COY, BO\",2\r\n"
                          "\"MCDONALD, ANN\",1\r\n";
  WriteFile(kIndexFile, ndx);
  EXPECT_EQ(MissingReason(), "");
  EXPECT_EQ(db.Index, Entries({{D + "EE VO, CY", 3}, {D + "u, Di", 4}, {"MC COY, BO", 2}, {"MCDONALD, ANN", 1}}));
}

// A names.ndx that is no regular file, too large, or cannot be opened at all
// is rebuilt at once, without waiting on it or reading it through, and the
// rebuild puts a plain file in its place.
TEST_F(OpenDatabaseTest, AnIndexThatIsNoPlainReadableFileIsRebuiltWithoutWaiting) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"Index not a regular file", [] { std::filesystem::create_symlink("/dev/zero", kIndexFile); }},
      {"Index not a regular file", [] { ASSERT_EQ(::mkfifo(kIndexFile, 0644), 0); }},
      {"Index not a regular file", [] { std::filesystem::create_directory(kIndexFile); }},
      {"Index not readable", [] { std::filesystem::create_symlink(kIndexFile, kIndexFile); }},
      // Larger than any valid names.ndx can be: refused by its size alone.
      {"Index file too large",
       [] {
         WriteFile(kIndexFile, kThreeIndex);
         std::filesystem::resize_file(kIndexFile, kMaxIndexBytes + 1);
       }},
  };
  for (const auto& [reason, plant] : cases) {
    std::filesystem::remove(kIndexFile);
    WriteFile(kNamesFile, RecordsBytes(kThree));
    plant();
    EXPECT_EQ(MissingReason(), reason);
    EXPECT_TRUE(db.Names.IsOpen());
    std::optional<sys::Failure> unsaved = RebuildIndex(db);
    EXPECT_EQ(db.Index.size(), 3u) << reason;
    if (std::filesystem::is_directory(kIndexFile)) {
      ASSERT_TRUE(unsaved) << "a directory cannot be replaced by a file";
      std::filesystem::remove(kIndexFile);
    } else {
      EXPECT_FALSE(unsaved) << unsaved->Message();
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(kIndexFile))) << reason;
      EXPECT_EQ(ReadFile(kIndexFile), kThreeIndex) << reason;
    }
  }
}

TEST_F(OpenDatabaseTest, NamesWithQuotesAndCommasSurviveSaveAndLoad) {
  WriteFile(kNamesFile, RecordsBytes({Person("Pat \"Red\"", "O\"Neil, Jr", 1), Person("\"", "\"", 2)}));
  OpenRecovering();  // the rebuild saves, then loads what it saved
  EXPECT_EQ(ReadFile(kIndexFile), "\"\", \"\",2\r\n\"O\"NEIL, JR, PAT \"RED\"\",1\r\n");
  EXPECT_EQ(db.Index, Entries({{"\", \"", 2}, {"O\"NEIL, JR, PAT \"RED\"", 1}}));
  SaveIndex(db);
  EXPECT_EQ(MissingReason(), "");
  EXPECT_EQ(db.Index, Entries({{"\", \"", 2}, {"O\"NEIL, JR, PAT \"RED\"", 1}}));
}

// names.ndx has no form for a line feed in a key; the rebuild keeps the
// index it built instead of failing on reading its own file back, and the
// next start rebuilds again.
TEST_F(OpenDatabaseTest, NamesWithLineBreaksAreRebuiltNotFatal) {
  WriteFile(kNamesFile, RecordsBytes({Person("Al", "Line\nBreak", 1), Person("Bo", "Cr\r", 2)}));
  ASSERT_NO_THROW(OpenRecovering());
  const Index expected = Entries({{"CR\r, BO", 2}, {"LINE\nBREAK, AL", 1}});
  EXPECT_EQ(db.Index, expected);
  EXPECT_EQ(db.RecordCount(), 2);
  EXPECT_EQ(db.Names.Read(1).LastName, "Line\nBreak     ");
  EXPECT_EQ(MissingReason(), "Bad index line");
  ASSERT_NO_THROW(RebuildIndex(db));
  EXPECT_EQ(db.Index, expected);
}

TEST_F(OpenDatabaseTest, SavesOnlyWhenThereAreRecordsAndThenReplacesTheWholeFile) {
  const std::string old = "\"OLD, FILE\",1\r\n" + std::string(200, 'x');
  WriteFile(kIndexFile, old);
  OpenDatabase(db);
  SaveIndex(db);
  EXPECT_EQ(ReadFile(kIndexFile), old);

  WriteFile(kNamesFile, RecordsBytes(kThree));
  WriteFile(kIndexFile, kThreeIndex + old);
  OpenDatabase(db);
  db.Index[2] = MakeEntry("SMYTH, JON", 1);
  SaveIndex(db);
  EXPECT_EQ(ReadFile(kIndexFile), "\"" + D + "DAMS, MARY\",2\r\n\"BROWN, AL\",3\r\n\"SMYTH, JON\",1\r\n");
}

// A save killed between making its new file and renaming it leaves
// NAME.XXXXXX; the next open under the exclusive lock removes those of
// names.ndx and names.stm, nothing else, and a reader that holds no such
// lock (another may be writing one) none at all.
TEST_F(OpenDatabaseTest, AnOpenRemovesTheNewFilesOfKilledSavesAndNothingElse) {
  namespace fs = std::filesystem;
  WriteFile(kNamesFile, RecordsBytes(kThree));
  WriteFile(kIndexFile, kThreeIndex);
  WriteFile("victim", "kept");
  struct Planted {
    std::string name;
    std::function<void(const std::string&)> make;
    bool leftover;
  };
  auto file = [](const std::string& name) { WriteFile(name, std::string(100, 'x')); };
  const Planted planted[] = {
      {"names.ndx.Ab3xY9", file, true},
      {"names.ndx.000000", file, true},
      {"names.stm.qQ7rT2", file, true},
      {"names.ndx.Ab3xY", file, false},    // five letters
      {"names.ndx.Ab3xY9z", file, false},  // seven
      {"names.ndx.Ab-xY9", file, false},
      {"names.dat.Ab3xY9", file, false},  // no file a save replaces
      {"other.ndx.Ab3xY9", file, false},
      {"names.ndx.dir123", [](const std::string& name) { fs::create_directory(name); }, false},
      {"names.ndx.lnk123", [](const std::string& name) { fs::create_symlink("victim", name); }, false},
  };
  for (const Planted& p : planted) p.make(p.name);
  auto there = [&] {
    std::string names;
    for (const Planted& p : planted)
      if (fs::symlink_status(p.name).type() != fs::file_type::not_found) names += p.name + " ";
    return names;
  };
  const std::string all = there();
  OpenDatabaseReadOnly(db);
  EXPECT_EQ(there(), all) << "removed by a reader";
  OpenDatabase(db);
  std::string kept;
  for (const Planted& p : planted)
    if (!p.leftover) kept += p.name + " ";
  EXPECT_EQ(there(), kept);
  EXPECT_EQ(ReadFile("victim"), "kept");
  EXPECT_EQ(ReadFile(kIndexFile), kThreeIndex);
}

}  // namespace
}  // namespace kelto::model
