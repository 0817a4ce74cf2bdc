#pragma once
// The database works on files in the current directory: tests run in a
// fresh temporary directory of their own and write their fixtures there.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/address_record.hpp"
#include "system/failure.hpp"

namespace kelto::model::test {

class WorkDir {
 public:
  WorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelto-addr-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~WorkDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A test in a fresh working directory of its own.
class InWorkDir : public ::testing::Test {
 protected:
  WorkDir dir;
};

// The bytes of records back to back, each stored with the RecordNo given.
inline std::string RecordsBytes(const std::vector<AddressRecord>& records) {
  std::string bytes;
  for (const auto& record : records) {
    RecordBytes one = EncodeRecord(record);
    bytes.append(one.data(), one.size());
  }
  return bytes;
}

// The message of the Failure action throws; "no failure" when it throws none.
inline std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const sys::Failure& failure) {
    return failure.Message();
  }
  return "no failure";
}

// A file size limit of bytes for the scope, with SIGXFSZ ignored as the
// programs ignore it, so that a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int);
};

inline AddressRecord Person(std::string_view first, std::string_view last, std::int16_t recordNo) {
  return MakeRecord(first, last, "1 Main St", "Springfield IL 62701", recordNo);
}

// Three records, the second deleted, and the names.ndx their adds leave:
// squeezed keys (a rebuild would write MC BROWN).
inline std::vector<AddressRecord> ThreeRecords() {
  const std::string deleted(1, DeletedMark);
  return {Person("John", "Smith", 1), Person("Mary", deleted + "dams", 2), Person("Al", "Mc Brown", 3)};
}
inline const std::string kThreeAddedIndex =
    "\"" + std::string(1, DeletedMark) + "DAMS, MARY\",2\r\n\"MCBROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n";

}  // namespace kelto::model::test
