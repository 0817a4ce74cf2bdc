// keltoadr export and labels writing a file: the old file is replaced whole
// or stays as it was, whether the command is killed, the disk is full or a
// link stands at the name; "-" is standard output. The built keltoadr runs,
// so that it can be killed and given a limit.

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "batch_run.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

// What the child said, kept in dot files that listings leave out.
const char* const kOut = ".out";
const char* const kErr = ".err";

struct Written {
  std::string name;
  std::vector<std::string> args;
};

const std::vector<Written> kWritten = {
    {"out.csv", {"export", "--output", "out.csv"}},
    {"out.prn", {"labels", "--all", "--output", "out.prn"}},
    {"out.pdf", {"labels", "--all", "--output", "out.pdf"}},
};

const std::string kOld = "an earlier output, whole\n";

// bytes are those of a whole run that wrote next. A PDF holds the time it
// was made: one is whole when it has next's length and its end.
bool SameOutput(const std::string& name, const std::string& bytes, const std::string& next) {
  if (!name.ends_with(".pdf")) return bytes == next;
  return bytes.size() == next.size() && bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n");
}

pid_t Start(const std::vector<std::string>& args, std::optional<rlim_t> fileSize = std::nullopt) {
  std::fflush(nullptr);  // else the child writes what the parent had not yet
  pid_t child = fork();
  if (child != 0) return child;
  if (fileSize) {
    rlimit limit{*fileSize, *fileSize};
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as on a full disk
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  freopen(kOut, "w", stdout);
  freopen(kErr, "w", stderr);
  std::string program = KELTO_BIN_DIR "/keltoadr";
  std::vector<char*> argv{program.data()};
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

BatchRun RunBuilt(const std::vector<std::string>& args, std::optional<rlim_t> fileSize = std::nullopt) {
  int status = 0;
  waitpid(Start(args, fileSize), &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(kOut), ReadFile(kErr)};
}

// The files of dir but the child's dot files: a temporary file left
// behind shows here.
std::set<std::string> Listing(const std::string& dir = ".") {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (!entry.path().filename().string().starts_with(".")) names.insert(entry.path().filename().string());
  return names;
}

class OutputFiles : public InDataDir {
 protected:
  // Enough records that a PDF of their labels takes a good part of a second.
  OutputFiles() {
    std::string csv = "First Name,Last Name,Street,City\n";
    for (int i = 0; i < 4000; ++i) csv += "P" + std::to_string(i) + ",Name" + std::to_string(i) + ",1 Elm St,Dover\n";
    WriteFile("many.csv", csv);
    EXPECT_EQ(Keltoadr({"import", "many.csv"}).status, 0);
  }
};

// The new file has no name while it is written; a kill in the instant
// between its getting one (NAME.XXXXXX) and its rename over NAME leaves it
// behind, whole. Any other file left over is a fault. A leftover is removed
// so that the next kill starts from the same directory.
void ExpectNothingLeftButANamedNewFile(const std::string& name, const std::set<std::string>& files, int eighth) {
  std::set<std::string> now = Listing();
  for (const std::string& file : files) now.erase(file);
  if (now.size() == 1 && now.begin()->size() == name.size() + 7 && now.begin()->starts_with(name + ".")) {
    std::filesystem::remove(*now.begin());
    return;
  }
  EXPECT_TRUE(now.empty()) << "killed at " << eighth << "/8: " << now.size() << " files left beside it";
}

TEST_F(OutputFiles, KilledAtAnyMomentLeaveTheOldFileOrTheNewOne) {
  for (const Written& written : kWritten) {
    SCOPED_TRACE(written.name);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunBuilt(written.args).status, 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    const std::string next = ReadFile(written.name);
    const std::set<std::string> files = Listing();
    int old = 0;
    for (int eighth = 1; eighth < 8; ++eighth) {
      WriteFile(written.name, kOld);
      pid_t child = Start(written.args);
      std::this_thread::sleep_for(whole * eighth / 8);
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      std::string now = ReadFile(written.name);
      EXPECT_TRUE(now == kOld || SameOutput(written.name, now, next))
          << "killed at " << eighth << "/8: " << now.size() << " bytes";
      ExpectNothingLeftButANamedNewFile(written.name, files, eighth);
      old += now == kOld;
    }
    std::cout << written.name << ": whole in " << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
              << " ms; killed before its end " << old << " of 7 times\n";
  }
}

TEST_F(OutputFiles, AFullDiskLeavesTheOldFileAndSaysSo) {
  for (const Written& written : kWritten) {
    SCOPED_TRACE(written.name);
    WriteFile(written.name, kOld);
    const std::set<std::string> files = Listing();
    BatchRun run = RunBuilt(written.args, 64 * 1024);  // each output is larger
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(written.name + ": File too large"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadFile(written.name) == kOld);
    EXPECT_EQ(Listing(), files);
  }
}

// As a shell's > does: the file the link leads to gets the new contents,
// with its permissions, and the link stays.
TEST_F(OutputFiles, ALinkAtTheNameLeadsToTheFileReplaced) {
  std::filesystem::create_directory("kept");
  for (const Written& written : kWritten) {
    SCOPED_TRACE(written.name);
    ASSERT_EQ(RunBuilt(written.args).status, 0);
    const std::string next = ReadFile(written.name);
    std::filesystem::remove(written.name);
    WriteFile("kept/" + written.name, kOld);
    chmod(("kept/" + written.name).c_str(), 0640);
    std::filesystem::create_symlink("kept/" + written.name, written.name);
    EXPECT_EQ(RunBuilt(written.args).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(written.name));
    EXPECT_TRUE(SameOutput(written.name, ReadFile("kept/" + written.name), next));
    struct stat st {};
    stat(("kept/" + written.name).c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(Listing("kept"), (std::set<std::string>{"out.csv", "out.pdf", "out.prn"}));
}

// A pipe (or a device such as /dev/null) at the name takes the bytes as a
// shell's > gives them; replacing it would leave a plain file in its place.
TEST_F(OutputFiles, APipeAtTheNameIsWrittenToNotReplaced) {
  for (const Written& written : kWritten) {
    SCOPED_TRACE(written.name);
    ASSERT_EQ(RunBuilt(written.args).status, 0);
    const std::string next = ReadFile(written.name);
    std::filesystem::remove(written.name);
    ASSERT_EQ(mkfifo(written.name.c_str(), 0600), 0);
    // Open for reading first, so that the command's open does not wait.
    const int reader = open(written.name.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const pid_t child = Start(written.args);
    std::string got;
    int status = 0;
    for (bool ended = false;;) {
      char buffer[65536];
      const ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      if (n > 0) continue;
      if (ended && n == 0) break;  // the writer gone and everything read
      ended = ended || waitpid(child, &status, WNOHANG) == child;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(kErr);
    EXPECT_EQ(std::filesystem::status(written.name).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(SameOutput(written.name, got, next)) << got.size() << " bytes of " << next.size();
    std::filesystem::remove(written.name);
  }
}

TEST_F(OutputFiles, DashIsStandardOutput) {
  ASSERT_EQ(RunBuilt({"labels", "--all", "--output", "out.prn"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string begins, ends;
  };
  const std::string prn = ReadFile("out.prn"), csv = RunBuilt({"export"}).out;
  const std::vector<Case> cases = {
      {{"export", "--output", "-"}, csv, ""},
      {{"export", "--format", "vcard", "-o", "-"}, "BEGIN:VCARD", "END:VCARD\r\n"},
      {{"labels", "--all", "--output", "-"}, prn, ""},
      {{"labels", "--all", "--output", "-", "--format", "prn"}, prn, ""},
      {{"labels", "--all", "--output", "-", "--format", "pdf"}, "%PDF-", "%%EOF\n"},
      {{"labels", "--all", "--layout", "sheet-a4", "--output", "-", "--format", "pdf"}, "%PDF-", "%%EOF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    BatchRun run = RunBuilt(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(c.begins)) << run.out.substr(0, 40);
    EXPECT_TRUE(run.out.ends_with(c.ends))
        << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 40));
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
  EXPECT_EQ(RunBuilt({"labels", "--all", "--output", "-"}).out, prn);
  EXPECT_EQ(RunBuilt({"export", "-o", "-"}).out, csv);
}

TEST_F(OutputFiles, FormatIsOnlyForStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"labels", "--all", "--output", "out.pdf", "--format", "pdf"}, "--format is for --output - (standard output)"},
      {{"labels", "--all", "--format", "pdf"}, "--format is for --output - (standard output)"},
      {{"labels", "--all", "--output", "-", "--format", "png"}, "--format must be prn or pdf, not 'png'"},
      {{"labels", "--all", "--layout", "sheet-a4", "--output", "-"}, "a sheet layout is drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
