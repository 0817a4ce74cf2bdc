#pragma once
// A database in a fresh working directory, opened as start-up opens it, with
// the console bound to a scripted backend.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "keltoadr/open_at_start.hpp"
#include "keltoadr/program_state.hpp"
#include "support/console_fixture.hpp"
#include "model/work_dir.hpp"

namespace kelto::keltoadr::test {

class DatabaseTest : public kelto::test::ConsoleTest {
 protected:
  // Writes names.dat (and names.ndx when given) and opens the database,
  // rebuilding the index where start-up would.
  void Open(const std::vector<model::AddressRecord>& records = {}, const std::string* ndx = nullptr) {
    if (!records.empty()) model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
    if (ndx) model::test::WriteFile(model::kIndexFile, *ndx);
    OpenAtStart(db.Files);
  }

  // Every later write to names.dat fails, as on a full or broken disk: the
  // open descriptor is swapped for a read-only one.
  void BreakWrites() {
    int readOnly = ::open(model::kNamesFile, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      auto target = std::filesystem::read_symlink(fd.path(), ec);
      int n = std::atoi(fd.path().filename().c_str());
      if (!ec && n != readOnly && target.filename() == model::kNamesFile) ::dup2(readOnly, n);
    }
    ::close(readOnly);
  }

  std::vector<std::pair<std::string, int>> IndexKeys() const {
    std::vector<std::pair<std::string, int>> keys;
    for (const auto& e : db.Files.Index) keys.emplace_back(std::string(KeyText(e)), e.RecordNo);
    return keys;
  }

  model::test::WorkDir dir;
  Database db;
};

}  // namespace kelto::keltoadr::test
