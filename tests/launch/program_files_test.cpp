// The built programs asked for help or their version, or given a bad
// option: the answer and the exit status, and not a file created, neither
// in the current directory nor in the data directory (keltoadr would create
// names.dat in either once it starts).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelto::launch {
namespace {

namespace fs = std::filesystem;

struct Invocation {
  const char* program;
  const char* args;  // as typed in a shell; DATA stands for the data directory
  int status;
  const char* out;  // expected at the start of standard output
  const char* err;  // expected within standard error
};
void PrintTo(const Invocation& r, std::ostream* os) { *os << r.program << " " << r.args; }

const Invocation kRuns[] = {
    {"keltoprn", "--help", 0, "Usage: keltoprn", ""},
    {"keltoprn", "-h", 0, "Usage: keltoprn", ""},
    {"keltoprn", "--version", 0, "keltoprn (kelto) " KELTO_VERSION "\n", ""},
    {"keltoprn", "--bogus", 2, "", "Usage: keltoprn"},
    {"keltoprn", "extra", 2, "", "extra operand 'extra'"},
    {"keltoadr", "--help", 0, "Usage: keltoadr", ""},
    {"keltoadr", "-h", 0, "Usage: keltoadr", ""},
    {"keltoadr", "--version", 0, "keltoadr (kelto) " KELTO_VERSION "\n", ""},
    {"keltoadr", "--data DATA --help", 0, "Usage: keltoadr", ""},
    {"keltoadr", "--data DATA --version", 0, "keltoadr (kelto)", ""},
    {"keltoadr", "--data DATA --bogus", 2, "", "Usage: keltoadr"},
    {"keltoadr", "--data DATA/missing", 2, "", "No such file or directory"},
    {"keltoadr", "extra", 2, "", "unknown command 'extra'"},
    {"kelto-render", "--help", 0, "Usage: kelto-render", ""},
    {"kelto-render", "-h", 0, "Usage: kelto-render", ""},
    {"kelto-render", "--version", 0, "kelto-render (kelto) " KELTO_VERSION "\n", ""},
    {"kelto-render", "--bogus", 2, "", "Usage: kelto-render"},
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramCommandLine : public testing::TestWithParam<Invocation> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kelto-files-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "cwd");
    fs::create_directories(root_ / "data");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_P(ProgramCommandLine, AnswersAndCreatesNoFile) {
  const Invocation& r = GetParam();
  const fs::path program = fs::path(KELTO_BIN_DIR) / r.program;
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  std::string args = r.args;
  std::string data = (root_ / "data").string();
  if (auto at = args.find("DATA"); at != std::string::npos) args.replace(at, 4, data);
  // With KELTO_DATA naming the data directory, as it does after --data.
  std::string command = "cd '" + (root_ / "cwd").string() + "' && KELTO_DATA='" + data + "' '" + program.string() +
                        "' " + args + " >../out 2>../err </dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), r.status) << command;
  std::string out = Slurp(root_ / "out"), err = Slurp(root_ / "err");
  if (*r.out) {
    EXPECT_TRUE(out.starts_with(r.out)) << out;
  } else {
    EXPECT_EQ(out, "");
  }
  if (*r.err) {
    EXPECT_NE(err.find(r.err), std::string::npos) << err;
  } else {
    EXPECT_EQ(err, "");
  }
  EXPECT_TRUE(fs::is_empty(root_ / "cwd")) << "a file was created in the current directory";
  EXPECT_TRUE(fs::is_empty(root_ / "data")) << "a file was created in the data directory";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLine, testing::ValuesIn(kRuns));

// A .pdf printer with KELTO_LAYOUT naming a template where there is no
// library: said before the screen is taken, and nothing drawn.
TEST_F(ProgramCommandLine, ABadRenderLayoutStopsTheStart) {
  for (const char* name : {"keltoprn", "keltoadr"}) {
    const fs::path program = fs::path(KELTO_BIN_DIR) / name;
    if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
    std::string command = "cd '" + (root_ / "cwd").string() + "' && KELTO_DATA='" + (root_ / "data").string() +
                          "' KELTO_TEMPLATES_DIR='" + (root_ / "data").string() +
                          "' KELTO_PRINTER=labels.pdf KELTO_LAYOUT=avery-5160 '" + program.string() +
                          "' >../out 2>../err </dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    EXPECT_EQ(Slurp(root_ / "err"),
              std::string(name) + ": KELTO_LAYOUT: unknown layout 'avery-5160': not continuous, " +
                  "sheet-letter or sheet-a4, and the label template library is not installed: " +
                  "no *-templates.xml in " + (root_ / "data").string() + " (Debian package glabels-data brings it)\n");
    EXPECT_TRUE(fs::is_empty(root_ / "cwd"));
    EXPECT_TRUE(fs::is_empty(root_ / "data"));
  }
}

}  // namespace
}  // namespace kelto::launch
