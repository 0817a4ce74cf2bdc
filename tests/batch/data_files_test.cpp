// The files of the data directory as the batch commands meet them: a side
// file or names.dat that is no file of ours (a FIFO, a directory, a link to
// a device) is refused at once by every command, naming it; names.ndx is
// rebuilt; and an import that fails names the file that failed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "batch_run.hpp"
#include "keltoadr_child.hpp"
#include "support/child_process.hpp"
#include "model/change_stamp.hpp"
#include "model/contact_schema.hpp"
#include "model/index_file.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::test::WriteFile;

const std::string kPeople = "First Name,Last Name\nAnn,Smith\nBo,Lee\n";

struct Kind {
  const char* name;
  std::function<void(const char*)> plant;
};

const Kind kKinds[] = {
    {"a FIFO", [](const char* file) { ASSERT_EQ(mkfifo(file, 0644), 0); }},
    {"a directory", [](const char* file) { fs::create_directories(fs::path(file) / "inside"); }},
    {"a link to /dev/zero", [](const char* file) { fs::create_symlink("/dev/zero", file); }},
};

struct Command {
  std::vector<std::string> args;
  int sig;  // sent after half a second, should the command wait
  int status;
  std::string refusal;  // what it says of FILE, the file refused
};

const Command kCommands[] = {
    {{"import", "more.csv"}, SIGINT, 2, "keltoadr import: nothing imported: FILE is not a regular file\n"},
    {{"export", "--output", "out.csv"}, SIGTERM, 1, "keltoadr export: FILE is not a regular file\n"},
    {{"labels", "--all", "--output", "out.prn"},
     SIGINT,
     1,
     "keltoadr labels: cannot read ./FILE: FILE is not a regular file\n"},
};

std::string Named(std::string text, const std::string& file) {
  for (std::size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, file);
  return text;
}

class DataFiles : public InDataDir {
 protected:
  // Two records and their index, then file replaced by kind.
  void Plant(const char* file, const Kind& kind) {
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    WriteFile("in.csv", kPeople);
    WriteFile("more.csv", "First Name,Last Name\nCy,Moe\n");
    ASSERT_EQ(Keltoadr({"import", "in.csv"}).status, 0);
    ASSERT_TRUE(fs::exists(model::kChangeFile));
    fs::remove(file);
    kind.plant(file);
  }
};

// Each side file and names.dat, as each kind, for each command: the
// command ends at once with its status and the file named, and the file
// is left as it was; none waits on it (a signal half a second in would end
// a wait and fail the case).
TEST_F(DataFiles, ASideFileThatIsNoFileIsRefusedByEveryCommandNamingIt) {
  for (const char* file : {model::kNamesFile, model::kJournalFile, model::kChangeFile}) {
    for (const Kind& kind : kKinds) {
      for (const Command& command : kCommands) {
        SCOPED_TRACE(std::string(file) + " as " + kind.name + ", " + command.args[0]);
        Plant(file, kind);
        Ended ended = RunKeltoadr({command.args, "", command.sig});
        EXPECT_EQ(ended.how, "exit " + std::to_string(command.status)) << ended.err;
        EXPECT_EQ(ended.err, Named(command.refusal, file));
        EXPECT_NE(fs::symlink_status(file).type(), fs::file_type::regular) << "replaced";
        EXPECT_FALSE(fs::exists("out.prn") || fs::exists("out.csv")) << "an output";
      }
    }
  }
}

// names.ndx as any of them is only an index to rebuild: export and labels
// rebuild it in memory, the import's save replaces it (a directory it
// cannot replace fails the import, naming names.ndx).
TEST_F(DataFiles, AnIndexThatIsNoFileIsRebuiltByEveryCommand) {
  for (const Kind& kind : kKinds) {
    const bool directory = std::string(kind.name) == "a directory";
    for (const Command& command : kCommands) {
      SCOPED_TRACE(std::string("names.ndx as ") + kind.name + ", " + command.args[0]);
      Plant(model::kIndexFile, kind);
      Ended ended = RunKeltoadr({command.args, "", command.sig});
      const std::string& name = command.args[0];
      if (name == "import" && directory) {
        EXPECT_EQ(ended.how, "exit 2");
        EXPECT_NE(ended.err.find("keltoadr import: nothing imported: names.ndx: Device I/O error\n"), std::string::npos)
            << ended.err;
        EXPECT_EQ(Keltoadr({"export"}).out, "First Name,Last Name,Street,City\r\nBo,Lee,,\r\nAnn,Smith,,\r\n");
      } else if (name == "import") {
        EXPECT_EQ(ended.how, "exit 0") << ended.err;
        EXPECT_EQ(fs::symlink_status(model::kIndexFile).type(), fs::file_type::regular);
      } else {
        EXPECT_EQ(ended.how, "exit 0") << ended.err;
        EXPECT_TRUE(fs::exists("out.prn") || fs::exists("out.csv")) << "no output";
      }
    }
  }
}

// The disk fills at each file the import writes in turn: its message names
// that file, not names.dat whatever failed.
TEST_F(DataFiles, AnImportOnAFullDiskNamesTheFileThatFilledIt) {
  constexpr std::size_t kPage = 4096;
  constexpr int kAdded = 5000;  // 410 KB of records, about 90 KB of index
  const fs::path people = fs::temp_directory_path() / ("kelto-people-" + std::to_string(getpid()) + ".csv");
  {
    std::ofstream out(people);
    out << "First Name,Last Name\n";
    for (int i = 0; i < kAdded; ++i) out << "First" << i << ",Last" << i << "\n";
  }
  // The pages the contact store takes with the import, measured on a disk
  // with room: what it holds depends on its schema, not on this test.
  WriteFile("in.csv", kPeople);
  ASSERT_EQ(Keltoadr({"import", "in.csv"}).status, 0);
  ASSERT_EQ(Keltoadr({"import", people.string()}).status, 0);
  const std::size_t storePages = fs::file_size(model::kContactStoreFile) / kPage + 1;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  const std::size_t recordPages = kAdded * model::kRecordSize / kPage;
  // The import puts its contacts in the store's transaction, which spills
  // pages to contacts.db, then writes names.jnl and the records, commits
  // the store and saves names.ndx.
  struct Full {
    const char* name;
    std::size_t pages;
    bool filled;  // the rest of the room taken before the import
    bool one;     // one person imported: the room left grown a page at a time until the store's part fits
    std::string message;
    // The disk grown by 8 pages at a time while the import fails on this
    // file: where the store's transaction spills first depends on its cache.
    const char* growPast = nullptr;
  };
  const Full cases[] = {
      {"room for the store's part of one person, not the journal", 24, true, true,
       "nothing imported: names.jnl: Disk full"},
      {"no room for the contacts", 24, true, false, "nothing imported: contacts.db: Disk full"},
      {"room for the journal, not the records", recordPages + 24, false, false,
       "nothing imported: names.dat: Disk full"},
      {"room for the records, not the store's commit", recordPages + storePages / 4, false, false,
       "nothing imported: contacts.db: Disk full", "names.dat: Disk full"},
      {"room for the records and the store, not the index", recordPages + storePages + 12, false, false,
       "nothing imported: names.ndx: Disk full"},
  };
  for (const Full& c : cases) {
    SCOPED_TRACE(c.name);
    std::string report;
    for (int left = 0;; ++left) {
      report = kelto::test::InChild([&]() -> std::string {
        const std::size_t grown = c.growPast ? static_cast<std::size_t>(left) * 8 : 0;
        if (std::string problem = kelto::test::SmallFilesystemHere((c.pages + grown) * kPage); !problem.empty())
          return problem;
        WriteFile("in.csv", kPeople);
        if (Keltoadr({"import", "in.csv"}).status != 0) return "the first import failed";
        WriteFile("one.csv", "First Name,Last Name\nCy,Moe\n");
        if (c.filled) {
          std::ofstream filler("filler");
          const std::string block(kPage, 'x');
          while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
          }
          filler.close();
          fs::resize_file("filler", fs::file_size("filler") - static_cast<std::uintmax_t>(left) * kPage);
        }
        BatchRun run = Keltoadr({"import", c.one ? "one.csv" : people.string()});
        if (run.status != 2) return "status " + std::to_string(run.status) + ": " + run.err;
        if (run.err.find(c.message) == std::string::npos) return run.err;
        return "";
      });
      // One person: room left a page at a time until the store's part fits.
      const bool again = c.one ? report.find("contacts.db") != std::string::npos
                               : c.growPast && report.find(c.growPast) != std::string::npos;
      if (!again || left == 64) break;
    }
    if (report.starts_with("skip:")) {
      fs::remove(people);
      GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "");
  }
  fs::remove(people);
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
