// The stamp saved with names.ndx: a load trusts the index without the full
// check only while both files are exactly as the stamp saw them.

#include "model/index_stamp.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/open_database.hpp"
#include "model/record_changes.hpp"
#include "model/work_dir.hpp"
#include "tools/sample_database.hpp"

namespace kelto::model {
namespace {

using test::ReadFile;
using test::WriteFile;

const IndexStamp kStamp{{12, 345, -1'000'000'001, 1'700'000'000'123'456'789},
                        {18446744073709551615u, 0, 0, 9'223'372'036'854'775'807}};

TEST(IndexStampText, ReadsBackExactlyWhatItWrites) {
  const std::string text = FormatIndexStamp(kStamp);
  EXPECT_EQ(text,
            "keltoadr index stamp\n"
            "names.ndx 12 345 -1000000001 1700000000123456789\n"
            "names.dat 18446744073709551615 0 0 9223372036854775807\n");
  EXPECT_EQ(ParseIndexStamp(text), kStamp);
}

TEST(IndexStampText, AnythingButTheExactTextIsNoStamp) {
  const std::string text = FormatIndexStamp(kStamp);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const std::vector<std::string> garbled = {
      "",
      "keltoadr index stamp\n",
      text.substr(0, text.size() - 1),                           // cut before its last line feed
      text.substr(0, text.size() / 2),                           // cut in the middle
      text + "\n",                                               // a byte to spare
      replaced("names.ndx 12", "names.ndx 012"),                 // a leading zero
      replaced("names.ndx 12", "names.ndx +12"),                 // a sign
      replaced("names.ndx 12 ", "names.ndx 12  "),               // two blanks
      replaced("345 ", ""),                                      // a value missing
      replaced("names.dat", "names.ndx"),                        // the same file twice
      replaced("18446744073709551615", "18446744073709551616"),  // out of range
      replaced("keltoadr", "KELTOADR"),
      replaced("\n", "\r\n"),
  };
  for (const std::string& bad : garbled) EXPECT_FALSE(ParseIndexStamp(bad)) << bad;
}

// A database saved once with its stamp, as a rebuild leaves it.
class IndexStampTest : public test::InWorkDir {
 protected:
  static constexpr int kRecords = 1500;

  void SetUp() override {
    sample::WriteDatabase(".", sample::Records({.records = kRecords, .seed = 5}), false);
    DatabaseFiles first;
    ASSERT_EQ(OpenOrRebuild(first).how, Opened::Rebuilt);
    saved = first.Index;
  }
  // How a fresh open trusted names.ndx, and that it loaded the saved index.
  IndexTrust Open() {
    DatabaseFiles db;
    IndexTrust trust = OpenDatabase(db);
    EXPECT_EQ(db.Index, saved);
    return trust;
  }

  Index saved;
};

TEST_F(IndexStampTest, ASecondOpenTrustsTheStampAndSkipsTheCheck) {
  EXPECT_TRUE(std::filesystem::is_regular_file(kStampFile));
  EXPECT_EQ(Open(), IndexTrust::Stamp);
  EXPECT_EQ(Open(), IndexTrust::Stamp);  // a load writes nothing that would change it
}

// The record's bytes at offset overwritten in place, the file's size kept.
void OverwriteNamesAt(off_t offset, const std::string& bytes) {
  int fd = ::open(kNamesFile, O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

struct Distrust {
  const char* what;
  std::function<void()> act;
};

// Whatever was touched, the index is checked in full; it still fits the
// records, so it is loaded as it is.
TEST_F(IndexStampTest, AnyFileNotAsStampedHasTheIndexCheckedInFull) {
  const std::string stamp = ReadFile(kStampFile);
  const std::vector<Distrust> cases = {
      {"names.dat touched", [] { ASSERT_EQ(::utime(kNamesFile, nullptr), 0); }},
      {"names.dat rewritten with the same bytes and its times put back",
       [] {
         struct stat st {};
         ASSERT_EQ(::stat(kNamesFile, &st), 0);
         WriteFile(kNamesFile, ReadFile(kNamesFile));
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, kNamesFile, times, 0), 0);
       }},
      {"names.ndx replaced by a copy of the same size",
       [] {
         std::filesystem::copy_file(kIndexFile, "copy.ndx");
         std::filesystem::rename("copy.ndx", kIndexFile);
       }},
      {"names.ndx touched", [] { ASSERT_EQ(::utime(kIndexFile, nullptr), 0); }},
      {"stamp missing", [] { std::filesystem::remove(kStampFile); }},
      {"stamp garbled", [] { WriteFile(kStampFile, "names.ndx 1 2 3 4\n"); }},
      {"stamp truncated", [&] { WriteFile(kStampFile, stamp.substr(0, stamp.size() - 5)); }},
      {"stamp of another names.dat",
       [&] {
         IndexStamp other = *ParseIndexStamp(stamp);
         ++other.Names.Inode;
         WriteFile(kStampFile, FormatIndexStamp(other));
       }},
      {"stamp a directory",
       [] {
         std::filesystem::remove(kStampFile);
         std::filesystem::create_directory(kStampFile);
       }},
  };
  for (const Distrust& c : cases) {
    SCOPED_TRACE(c.what);
    {
      DatabaseFiles resave;
      ASSERT_EQ(OpenOrRebuild(resave).how, Opened::Loaded);
      if (std::filesystem::is_directory(kStampFile)) std::filesystem::remove(kStampFile);
      SaveIndex(resave);
    }
    ASSERT_EQ(Open(), IndexTrust::Stamp);
    c.act();
    EXPECT_EQ(Open(), IndexTrust::FullCheck);
  }
}

// A name changed behind the program's back, the file's size the same: the
// check that the stamp no longer spares finds the disagreement, the index
// is rebuilt, and the rebuild's save stamps the files afresh.
TEST_F(IndexStampTest, ANameChangedBehindItsBackIsCaughtAndRebuilt) {
  ASSERT_EQ(Open(), IndexTrust::Stamp);
  const std::int16_t first = saved.front().RecordNo;
  OverwriteNamesAt(static_cast<off_t>(first - 1) * kRecordSize, "Zz");
  DatabaseFiles db;
  int announced = 0;
  EXPECT_EQ(OpenOrRebuild(db, [&] { ++announced; }).how, Opened::Rebuilt);
  EXPECT_EQ(announced, 1);
  EXPECT_NE(db.Index, saved);
  DatabaseFiles again;
  EXPECT_EQ(OpenDatabase(again), IndexTrust::Stamp);
  EXPECT_EQ(again.Index, db.Index);
}

// Every change this program makes writes names.dat and then confirms its
// line in the change log with names.dat's new stamp: the next open trusts
// names.ndx and the log again.
TEST_F(IndexStampTest, AfterAChangeThroughTheModelTheStampIsTrustedAgain) {
  DatabaseFiles files;
  ASSERT_EQ(OpenShared(files).how, Opened::Loaded);
  const AddressRecord person = test::Person("Stamp", "Newman", 0);
  AddressRecord added, edited;
  const std::vector<std::pair<const char*, std::function<ChangeResult()>>> changes = {
      {"add",
       [&] {
         const ChangeResult result = AddShared(files, person);
         added = files.Names.Read(FindKey(files.Index, SqueezedKey(person.LastName, person.FirstName)));
         edited = added;
         edited.CityStateZip = FitField("Elsewhere", kCityStateZipWidth);
         return result;
       }},
      {"edit", [&] { return EditShared(files, added, edited); }},
      {"delete", [&] { return DeleteShared(files, files.Names.Read(edited.RecordNo)); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    ASSERT_EQ(change(), ChangeResult::Done);
    DatabaseFiles fresh;
    EXPECT_EQ(OpenDatabase(fresh), IndexTrust::Stamp);
    EXPECT_EQ(fresh.Index, files.Index);
  }
  EXPECT_NE(files.Index, saved);
}

}  // namespace
}  // namespace kelto::model
