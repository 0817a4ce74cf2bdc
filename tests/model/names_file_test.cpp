/*
 * Exercises NamesFile on real files in the working directory of the InWorkDir fixture: opening,
 * counting, reading, overwriting, appending and failing. Most tests plant names.dat before
 * NamesFile::Open, act through the object, then compare the raw bytes or length on disk as well as
 * RecordCount, so that the object and the file are checked against each other. Failures are
 * compared by the message FailureOf yields. The last test checks the errno mapping alone, without
 * a file.
 */
#include "model/names_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/file_io.hpp"
#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::FailureOf;
using test::Person;
using test::ReadFile;
using test::RecordsBytes;
using test::WriteFile;

using NamesFileTest = test::InWorkDir;

TEST_F(NamesFileTest, CreatesAMissingFileEmpty) {
  NamesFile file = NamesFile::Open();
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(kNamesFile));
  EXPECT_EQ(std::filesystem::file_size(kNamesFile), 0u);
}

TEST_F(NamesFileTest, CountsWholeRecordsOnly) {
  // A record takes 82 bytes: 81 bytes hold none, 100 hold one with 18 left over, 164 exactly two.
  for (auto [bytes, count] : {std::pair{0, 0}, {81, 0}, {82, 1}, {100, 1}, {164, 2}}) {
    WriteFile(kNamesFile, std::string(static_cast<std::size_t>(bytes), 'x'));
    EXPECT_EQ(NamesFile::Open().RecordCount(), count) << bytes << " bytes";
  }
}

TEST_F(NamesFileTest, ReadsAndWritesRecordsInPlace) {
  WriteFile(kNamesFile, RecordsBytes({Person("John", "Smith", 1), Person("Mary", "Adams", 2)}));
  NamesFile file = NamesFile::Open();
  EXPECT_EQ(file.Read(2), Person("Mary", "Adams", 2));
  file.Write(1, Person("Jon", "Smyth", 1));
  EXPECT_EQ(file.Read(1), Person("Jon", "Smyth", 1));
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes({Person("Jon", "Smyth", 1), Person("Mary", "Adams", 2)}));
}

TEST_F(NamesFileTest, AppendsOverAPartialLastRecord) {
  WriteFile(kNamesFile, RecordsBytes({Person("John", "Smith", 1)}) + "partial");
  NamesFile file = NamesFile::Open();
  ASSERT_EQ(file.RecordCount(), 1);
  // Record 2 is RecordCount() + 1, the one number past the end that Write accepts. It must start
  // at byte 82, over the 7 stray bytes, not at the file's end at 89, or it would be out of step
  // with its number.
  file.Write(2, Person("Mary", "Adams", 2));
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes({Person("John", "Smith", 1), Person("Mary", "Adams", 2)}));
}

// A damaged or foreign record: whatever number it stores, it is record n,
// and writing it back puts it at n with its own number.
TEST_F(NamesFileTest, GivesARecordItsPositionAsRecordNo) {
  WriteFile(kNamesFile, RecordsBytes({Person("John", "Smith", 1), Person("Mary", "Adams", 1)}));
  NamesFile file = NamesFile::Open();
  AddressRecord second = file.Read(2);
  EXPECT_EQ(second.RecordNo, 2);
  EXPECT_EQ(file.ReadAll()[1].RecordNo, 2);
  file.Write(second.RecordNo, second);
  EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes({Person("John", "Smith", 1), Person("Mary", "Adams", 2)}));
}

TEST_F(NamesFileTest, RefusesRecordNumbersOutsideTheFileWithoutWriting) {
  WriteFile(kNamesFile, RecordsBytes({Person("John", "Smith", 1)}));
  NamesFile file = NamesFile::Open();
  // With one record, 1 overwrites and 2 would append, so 3 is the first number too high.
  for (int n : {0, -1, 3, 40000}) {
    EXPECT_EQ(FailureOf([&] { file.Write(n, Person("A", "B", 1)); }), "Bad record number") << n;
  }
  // Reading has no append slot: 2, which Write would accept here, is refused.
  for (int n : {0, 2}) EXPECT_EQ(FailureOf([&] { file.Read(n); }), "Bad record number") << n;
  EXPECT_EQ(ReadFile(kNamesFile), RecordsBytes({Person("John", "Smith", 1)}));
}

TEST_F(NamesFileTest, HoldsAtMost32767Records) {
  const auto full = static_cast<std::uintmax_t>(kMaxRecords) * kRecordSize;
  WriteFile(kNamesFile, "");
  // Growing the file by resize fills it with zero bytes, which count as records, so 32767 of them
  // need no writing one by one.
  std::filesystem::resize_file(kNamesFile, full);
  {
    NamesFile file = NamesFile::Open();
    ASSERT_EQ(file.RecordCount(), kMaxRecords);
    // The next number would normally append; here the cap refuses it, and the unchanged size shows
    // that nothing was written first.
    EXPECT_EQ(FailureOf([&] { file.Write(kMaxRecords + 1, Person("A", "B", 1)); }), "Bad record number");
    EXPECT_EQ(std::filesystem::file_size(kNamesFile), full);
    file.Write(kMaxRecords, Person("Last", "Slot", kMaxRecords));
    EXPECT_EQ(file.Read(kMaxRecords).RecordNo, kMaxRecords);
  }
  // A whole record beyond the cap is on disk, yet the count stays at 32767, the largest number a
  // signed 16-bit integer holds.
  std::filesystem::resize_file(kNamesFile, full + kRecordSize);
  EXPECT_EQ(NamesFile::Open().RecordCount(), kMaxRecords);
}

TEST_F(NamesFileTest, ReportsAFullDiskAsDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  NamesFile file = NamesFile::Open();
  // The file's descriptor swapped for the full device, which fails every
  // write with ENOSPC.
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int swapped = 0;
  // Each entry in /proc/self/fd is named by a descriptor number and links to what it has open.
  // dup2 onto that number redirects the open NamesFile without its knowing.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec).filename() != kNamesFile || ec) continue;
    ASSERT_GE(::dup2(full, std::stoi(fd.path().filename().string())), 0);
    ++swapped;
  }
  ::close(full);
  // With no descriptor swapped, the write below would reach the real file and the test would prove
  // nothing.
  ASSERT_EQ(swapped, 1);
  EXPECT_EQ(FailureOf([&] { file.Write(1, Person("A", "B", 1)); }), "Disk full");
  EXPECT_EQ(file.RecordCount(), 0);
}

// Only a regular file is names.dat: a FIFO, a device or a directory is
// refused at once, without waiting on it and without taking it for an
// empty database that every add would then fail on.
TEST_F(NamesFileTest, RefusesAnythingButARegularFile) {
  const std::vector<std::function<void()>> plants = {
      [] { ASSERT_EQ(::mkfifo(kNamesFile, 0644), 0); },
      [] { std::filesystem::create_symlink("/dev/zero", kNamesFile); },
      [] { std::filesystem::create_directory(kNamesFile); },
  };
  for (const auto& plant : plants) {
    // Clears the previous round's plant; for the symlink this removes the link, not its target.
    std::filesystem::remove(kNamesFile);
    plant();
    EXPECT_EQ(FailureOf([] { NamesFile::Open(); }), "names.dat is not a regular file");
  }
}

// A limit 40 bytes into the appended record: the first write goes part way,
// the next fails. Neither the fragment nor the count may stay, whether the
// file ended on a whole record or on a partial one.
TEST_F(NamesFileTest, AFailedAppendCutsTheFileBackToItsLength) {
  for (const std::string tail : {"", "partial"}) {
    SCOPED_TRACE("after the records: \"" + tail + "\"");
    const std::string before = RecordsBytes({Person("A", "B", 1)}) + tail;
    WriteFile(kNamesFile, before);
    NamesFile file = NamesFile::Open();
    {
      // The limit is at byte 122. The append starts at byte 82 for either tail, so 40 of its 82
      // bytes fit.
      test::FileSizeLimit limit(kRecordSize + 40);
      EXPECT_EQ(FailureOf([&] { file.Write(2, Person("C", "D", 2)); }), "Disk full");
    }
    // Only the length and the first record are compared: with a partial tail, the failed write has
    // already gone over those 7 bytes, and cutting back to 89 does not restore them.
    EXPECT_EQ(ReadFile(kNamesFile).size(), before.size());
    EXPECT_EQ(ReadFile(kNamesFile).substr(0, kRecordSize), before.substr(0, kRecordSize));
    EXPECT_EQ(file.RecordCount(), 1);
  }
}

// EFBIG, which a write past the process's file size limit gives, reads as a full disk just like
// ENOSPC and EDQUOT.
TEST(FileFailureMessage, MapsErrnoToTheSystemsMessages) {
  const std::vector<std::pair<int, std::string>> cases = {
      {ENOENT, "File not found"},   {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
      {EROFS, "Permission denied"}, {ENOSPC, "Disk full"},         {EDQUOT, "Disk full"},
      {EFBIG, "Disk full"},         {EMFILE, "Too many files"},    {ENFILE, "Too many files"},
      {EIO, "Device I/O error"},    {EISDIR, "Device I/O error"},
  };
  for (const auto& [err, message] : cases) EXPECT_EQ(FileFailureMessage(err), message) << "errno " << err;
}

}  // namespace
}  // namespace kelto::model
