#pragma once
// A working directory holding a generated database (full, 32767 records,
// unless told otherwise) for the benchmarks that measure the model.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/sample_database.hpp"

namespace kelto::model {

inline constexpr int kFull = 32767;

// A working directory holding a full generated database.
class FullDatabase {
 public:
  explicit FullDatabase(const std::string& base = "/dev/shm", bool withIndex = true, int records = kFull) {
    std::string pattern = base + "/kelto-bench-XXXXXX";
    dir_ = ::mkdtemp(pattern.data());
    sample::WriteDatabase(dir_, sample::Records({.records = records}), withIndex);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~FullDatabase() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
  std::filesystem::path previous_;
};

}  // namespace kelto::model
