// The programs as an installation without the drawing plugin has them:
// copied alone into a bin/ of their own, every way to a .pdf or .png ends
// with a message and exit 1, and nothing is drawn; with kelto-render.so in
// ../lib/kelto, where the package installs it, the same runs draw. And
// their start links none of the libraries only a drawing, a label template
// or the contact store needs, nor (outside the sanitizers' builds) the
// shared C++ library.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kelto::launch {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Ended {
  int status;
  std::string err;
};

class InstalledAlone : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kelto-alone-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "data");
    fs::copy_file(fs::path(KELTO_BIN_DIR) / "keltoadr", root_ / "bin" / "keltoadr");
    std::ofstream(root_ / "people.csv") << "Name,Street,City\nAnna Nowak,1 Main St,Springfield\n";
    ASSERT_EQ(Keltoadr("import " + Path("people.csv")).status, 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const char* name) const { return "'" + (root_ / name).string() + "'"; }

  // keltoadr run from the copy with the given words and environment.
  Ended Keltoadr(const std::string& args, const std::string& env = "") const {
    const std::string command =
        "cd '" + root_.string() + "' && KELTO_DATA=data " + env + " bin/keltoadr " + args + " >out 2>err </dev/null";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status)) return {-1, "ended by a signal"};
    return {WEXITSTATUS(status), Slurp(root_ / "err")};
  }

  fs::path root_;
};

struct Drawing {
  const char* what;
  const char* args;  // OUT stands for the file drawn to
  const char* env;   // OUT likewise
  const char* out;   // the file the run draws, or its first picture
  const char* told;  // within standard error without the plugin
};

const Drawing kDrawings[] = {
    {"labels as a PDF", "labels --all --output OUT", "", "x.pdf", "kelto-render.so not found"},
    {"labels as a PNG", "labels --all --output OUT", "", "x.png", "kelto-render.so not found"},
    {"the calibration sheet", "labels --alignment --layout sheet-letter --output OUT", "", "x.pdf",
     "kelto-render.so not found"},
    {"labels to a rendering printer", "labels --all", "KELTO_PRINTER=OUT", "x.pdf", "Device unavailable"},
};

std::string WithOut(std::string text, const std::string& out) {
  if (auto at = text.find("OUT"); at != std::string::npos) text.replace(at, 3, out);
  return text;
}

TEST_F(InstalledAlone, EveryDrawingWithoutThePluginIsAMessage) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.what);
    const std::string out = (root_ / d.out).string();
    const Ended run = Keltoadr(WithOut(d.args, out), WithOut(d.env, out));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(d.told), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(root_ / "x-1.png"));
  }
}

TEST_F(InstalledAlone, ThePluginInLibKeltoDraws) {
  const fs::path plugin = fs::path(KELTO_BIN_DIR) / "kelto-render.so";
  if (!fs::exists(plugin)) GTEST_SKIP() << "built without cairo";
  fs::create_directories(root_ / "lib" / "kelto");
  fs::copy_file(plugin, root_ / "lib" / "kelto" / "kelto-render.so");
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.what);
    const std::string out = (root_ / d.out).string();
    const Ended run = Keltoadr(WithOut(d.args, out), WithOut(d.env, out));
    EXPECT_EQ(run.status, 0) << run.err;
    // A .png printer numbers its pictures; the other runs draw the file named.
    const fs::path drawn = fs::exists(out) ? fs::path(out) : root_ / "x-1.png";
    const std::string bytes = Slurp(drawn);
    EXPECT_TRUE(bytes.starts_with("%PDF") || bytes.starts_with("\x89PNG")) << drawn;
    fs::remove(drawn);
  }
}

// The libraries of the drawing, the templates and the store, as ldd names them.
constexpr std::array kDrawingLibraries = {"libcairo", "libfontconfig", "libfreetype", "libpixman",   "libpng",
                                          "libX11",   "libxcb",        "libxml2",     "libicu",      "libsqlite3",
                                          "libqpdf",  "libcups",       "libgmime",    "libphonenum", "libcsv"};

TEST(ProgramStart, LinksNoneOfTheLibrariesOnlyAJobNeeds) {
  for (const char* program : {"keltoadr", "keltoprn"}) {
    SCOPED_TRACE(program);
    const std::string command = "ldd '" + (fs::path(KELTO_BIN_DIR) / program).string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listed;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) listed.append(buffer.data(), n);
    ASSERT_EQ(::pclose(pipe), 0) << listed;
    ASSERT_NE(listed.find("libc.so"), std::string::npos) << listed;
    for (const char* library : kDrawingLibraries) EXPECT_EQ(listed.find(library), std::string::npos) << library;
#ifdef KELTO_OWN_CXX_RUNTIME
    for (const char* library : {"libstdc++", "libgcc_s"})
      EXPECT_EQ(listed.find(library), std::string::npos) << library << " is loaded at every start";
#endif
  }
}

}  // namespace
}  // namespace kelto::launch
