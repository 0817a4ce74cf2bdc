/*
 * Checks file bytes held by a mapping or by a copy, and reads of them that may fail because the
 * file shrank. Map gives a view of the file, and Guarded runs a callable over it and returns false
 * if a read faults, abandoning the rest of the callable. Copy gives a buffer of the same interface
 * that the caller fills. The last test checks that prefaulting memory for writing keeps its
 * contents.
 */
#include "text/mapped_bytes.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/background_task.hpp"
#include "text/prefault.hpp"

namespace kelto {
namespace {

class MappedBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp writes the final name into path, which TearDown and the write-only open rely on.
    fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
  }
  void TearDown() override {
    close(fd);
    unlink(path);
  }

  char path[32] = "/tmp/kelto-mapped-XXXXXX";
  int fd = -1;
  std::string contents = std::string(3 * 4096, ' ');
};

TEST_F(MappedBytesTest, HoldsTheFileAndTurnsAReadOfWhatWasCutOffIntoFalse) {
  MappedBytes bytes = MappedBytes::Map(fd, contents.size());
  ASSERT_NE(bytes.Data(), nullptr);
  EXPECT_EQ(std::string(bytes.Data(), bytes.Size()), contents);
  // Volatile keeps the compiler from dropping or reusing a read, so each one really touches the
  // page inside the guard.
  const volatile char* data = bytes.Data();
  char seen = 0;
  EXPECT_TRUE(bytes.Guarded([&] { seen = data[contents.size() - 1]; }));
  EXPECT_EQ(seen, contents.back());

  // The cut falls on a page boundary: the mapping still spans three pages, but a read at 8192 now
  // lies wholly past the end of the file and faults.
  ASSERT_EQ(ftruncate(fd, 4096), 0);
  bool readOn = false;
  EXPECT_FALSE(bytes.Guarded([&] {
    seen = data[2 * 4096];
    readOn = true;
  }));
  EXPECT_FALSE(readOn);
  EXPECT_TRUE(bytes.Guarded([&] { seen = data[0]; }));  // guarded again after a fault
  // A thread that blocks every signal is guarded just the same.
  BackgroundTask<bool> onThread([&] { return bytes.Guarded([&] { seen = data[2 * 4096]; }); });
  EXPECT_FALSE(onThread.Get());
}

TEST_F(MappedBytesTest, AFileThatCannotBeMappedGivesNothingAndACopyIsTheCallersToFill) {
  // Mapping a file needs a descriptor open for reading, so a write-only one fails with EACCES.
  const int writeOnly = open(path, O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writeOnly, 0);
  errno = 0;
  EXPECT_EQ(MappedBytes::Map(writeOnly, contents.size()).Data(), nullptr);
  EXPECT_EQ(errno, EACCES);
  close(writeOnly);

  MappedBytes copy = MappedBytes::Copy(contents.size());
  ASSERT_EQ(copy.Size(), contents.size());
  std::memcpy(copy.Buffer(), contents.data(), contents.size());
  EXPECT_EQ(copy.Data(), copy.Buffer());
  EXPECT_TRUE(copy.Guarded([] {}));
  MappedBytes moved = std::move(copy);
  EXPECT_EQ(std::string(moved.Data(), moved.Size()), contents);
  // Moving must leave the source empty, so that the buffer has one owner.
  EXPECT_EQ(copy.Data(), nullptr);
}

TEST(PrefaultForWriting, LeavesWhatTheMemoryHoldsAsItWas) {
  std::string memory(1 << 20, ' ');
  for (std::size_t i = 0; i < memory.size(); i += 4096) memory[i] = static_cast<char>('A' + i / 4096 % 26);
  const std::string before = memory;
  // Starts 100 bytes in, so the range need not begin where the string's pages or marks do.
  PrefaultForWriting(memory.data() + 100, memory.size() - 100);
  EXPECT_EQ(memory, before);
}

}  // namespace
}  // namespace kelto
