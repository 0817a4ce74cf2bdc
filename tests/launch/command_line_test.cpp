// The command lines as the programs read them: each option, its spellings,
// bad ones and stray operands, and a batch command under keltoadr.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "launch/command_line.hpp"
#include "launch/program_command_lines.hpp"

namespace kelto::launch {
namespace {

namespace fs = std::filesystem;

// A batch command with a value option, a flag and one or more operands; its
// run writes what it was given.
Subcommand Echo() {
  Subcommand echo;
  // The empty value name makes --check a flag, and the 0 leaves it without a short letter. A
  // maximum of -1 puts no upper limit on the operands, while the minimum of 1 is what the
  // missing-operand case runs into.
  echo.syntax = {.name = "echo",
                 .usage = {"[--format=F] [--check] FILE..."},
                 .description = "Echoes its arguments.",
                 .options = {{"format", 'f', "F", "the format"}, {"check", 0, "", "check only"}},
                 .minOperands = 1,
                 .maxOperands = -1,
                 .epilogue = ""};
  echo.summary = "echo the arguments";
  echo.run = [](const Arguments& a, std::ostream& out, std::ostream&) {
    // A dash marks an option that was not given, and the brackets show where each operand begins
    // and ends.
    out << "format=" << a.Value("format").value_or("-") << " check=" << a.Has("check");
    for (const auto& operand : a.operands) out << " [" << operand << "]";
    // Read while the command runs, so the output proves that --data had taken effect by then, not
    // just afterwards.
    const char* data = std::getenv("KELTO_DATA");
    out << " data=" << (data ? data : "-");
    // Neither 0 nor 2, the statuses expected for help and for usage errors, so a 7 can only have
    // come through from the command itself.
    return 7;
  };
  return echo;
}

struct Case {
  const char* name;
  std::vector<std::string> args;  // "@" stands for an existing directory, "%" for a plain file
  std::optional<int> status;      // nothing: the full-screen program starts
  std::string out;                // expected at the start of standard output ("" : it stays empty)
  std::string err;                // expected within standard error ("" : it stays empty)
  std::string data = "-";         // KELTO_DATA afterwards ("@": the directory, made absolute)
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Must stay above the tables: they build their strings from it during dynamic initialization,
// which within one source file follows the order of definition.
const std::string kVersion = std::string("(kelto) ") + KELTO_VERSION + "\n";

// Arguments are taken from left to right and the first that settles the outcome wins: --help
// before --bogus gives the help with status 0, the reverse gives the error with status 2. After a
// bare -- even --help is an operand.
const Case kKeltoprnCases[] = {
    {"Nothing", {}, std::nullopt, "", ""},
    {"Help", {"--help"}, 0, "Usage: keltoprn [OPTION]\n", ""},
    {"HelpShort", {"-h"}, 0, "Usage: keltoprn [OPTION]\n", ""},
    {"HelpAbbreviated", {"--he"}, 0, "Usage: keltoprn", ""},
    {"Version", {"--version"}, 0, "keltoprn " + kVersion, ""},
    {"HelpFirstWins", {"--help", "--bogus"}, 0, "Usage: keltoprn", ""},
    {"Unknown", {"--bogus"}, 2, "", "keltoprn: unrecognized option '--bogus'\nUsage: keltoprn [OPTION]\n"},
    {"UnknownShort", {"-x"}, 2, "", "keltoprn: invalid option -- 'x'\nUsage: keltoprn"},
    {"UnknownBeforeHelp", {"--bogus", "--help"}, 2, "", "unrecognized option '--bogus'"},
    {"HelpWithValue", {"--help=yes"}, 2, "", "option '--help' doesn't allow an argument"},
    {"Operand", {"labels.txt"}, 2, "", "keltoprn: extra operand 'labels.txt'\nUsage: keltoprn"},
    {"OperandAfterDashes", {"--", "--help"}, 2, "", "extra operand '--help'"},
    {"NoDataOption", {"--data", "@"}, 2, "", "unrecognized option '--data'"},
};

// Only the last --data counts, so a missing directory named before it does no harm. When help is
// asked for, KELTO_DATA stays unset although the directory given is a good one. With no commands
// passed in, even "export --help" is an unknown command.
const Case kKeltoadrCases[] = {
    {"Nothing", {}, std::nullopt, "", ""},
    {"Help", {"--help"}, 0, "Usage: keltoadr [OPTION]...\n", ""},
    {"HelpListsData", {"-h"}, 0, "Usage: keltoadr", ""},
    {"Version", {"--version"}, 0, "keltoadr " + kVersion, ""},
    {"Data", {"--data", "@"}, std::nullopt, "", "", "@"},
    {"DataJoined", {"--data=@"}, std::nullopt, "", "", "@"},
    {"DataAbbreviated", {"--da", "@"}, std::nullopt, "", "", "@"},
    {"DataLastWins", {"--data=/nonexistent", "--data", "@"}, std::nullopt, "", "", "@"},
    {"DataWithHelpSetsNothing", {"--data", "@", "--help"}, 0, "Usage: keltoadr", ""},
    {"DataMissingValue", {"--data"}, 2, "", "keltoadr: option '--data' requires an argument\nUsage: keltoadr"},
    {"DataNoSuchDirectory", {"--data", "/nonexistent/kelto"}, 2, "", "'/nonexistent/kelto': No such file"},
    {"DataAFile", {"--data", "%"}, 2, "", "not a directory"},
    {"Unknown", {"--bogus"}, 2, "", "keltoadr: unrecognized option '--bogus'"},
    {"CommandNotBuilt", {"export"}, 2, "", "keltoadr: unknown command 'export'"},
    {"HelpOfCommandNotBuilt", {"export", "--help"}, 2, "", "keltoadr: unknown command 'export'"},
};

// Program options work on both sides of the command name, a command's own only after it: "--check
// echo a" is refused. Once the command is known, its errors begin with "keltoadr echo" rather than
// the program's name alone.
const Case kBatchCases[] = {
    {"NoCommand", {}, std::nullopt, "", ""},
    {"HelpListsCommands", {"--help"}, 0, "Usage: keltoadr [OPTION]...\n  or:  keltoadr [OPTION]... COMMAND", ""},
    {"Runs", {"echo", "a.csv", "b.csv"}, 7, "format=- check=0 [a.csv] [b.csv] data=-", ""},
    {"OptionsAnywhere", {"echo", "a.csv", "--check", "-f", "vcard"}, 7, "format=vcard check=1 [a.csv]", ""},
    {"ValueJoined", {"echo", "--format=abook", "a"}, 7, "format=abook check=0 [a]", ""},
    {"DataBeforeCommand", {"--data", "@", "echo", "a"}, 7, "format=- check=0 [a] data=@", "", "@"},
    {"DataAfterCommand", {"echo", "--data=@", "a"}, 7, "format=- check=0 [a] data=@", "", "@"},
    {"CommandHelp", {"echo", "--help"}, 0, "Usage: keltoadr echo [--format=F] [--check] FILE...\n", ""},
    {"CommandVersion", {"echo", "--version"}, 0, "keltoadr " + kVersion, ""},
    {"CommandMissingOperand", {"echo"}, 2, "", "keltoadr echo: missing operand\nUsage: keltoadr echo"},
    {"CommandUnknownOption", {"echo", "--bogus", "a"}, 2, "", "keltoadr echo: unrecognized option '--bogus'"},
    {"CommandMissingValue", {"echo", "a", "--format"}, 2, "", "keltoadr echo: option '--format' requires"},
    {"CommandShortMissingValue", {"echo", "a", "-f"}, 2, "", "option requires an argument -- 'f'"},
    {"CommandBadData", {"echo", "--data=/nonexistent/kelto", "a"}, 2, "", "keltoadr echo: --data"},
    {"UnknownCommand", {"ecco", "a"}, 2, "", "keltoadr: unknown command 'ecco'\nUsage: keltoadr"},
    {"OptionOfCommandBeforeIt", {"--check", "echo", "a"}, 2, "", "keltoadr: unrecognized option '--check'"},
};

// One fixture serves three suites: each alias below gives GoogleTest a separate suite name, so
// that each table runs against its own program description.
class CommandLine : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The command line is handled inside this process and may set the variable, so it is cleared
    // before and after each case; a value inherited from the shell would also upset the cases
    // expecting "-".
    unsetenv("KELTO_DATA");
    // The process number keeps test processes running at the same time out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("kelto-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // case names it.
    std::ofstream(dir_ / "file") << "x";
  }
  void TearDown() override {
    unsetenv("KELTO_DATA");
    fs::remove_all(dir_);
  }

  // Puts real paths in place of the marks, in arguments and expectations alike: with the directory
  // /tmp/kelto-cli-42, "--data=@" becomes "--data=/tmp/kelto-cli-42".
  std::string Fill(std::string s) const {
    for (auto [mark, path] : {std::pair{'@', dir_.string()}, std::pair{'%', (dir_ / "file").string()}})
      for (std::size_t at; (at = s.find(mark)) != std::string::npos;) s.replace(at, 1, path);
    return s;
  }

  void Check(const Program& program) {
    const Case& c = GetParam();
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(Fill(a));
    std::ostringstream out, err;
    // Both sides are optionals, so "start the full-screen program" stays distinct from an exit
    // with status 0.
    EXPECT_EQ(HandleCommandLine(program, args, out, err), c.status);
    if (c.out.empty()) {
      EXPECT_EQ(out.str(), "");
    } else {
      // Only the beginning is compared, which leaves the rest of a help text free to change; an
      // empty expectation above is strict instead.
      EXPECT_EQ(out.str().substr(0, Fill(c.out).size()), Fill(c.out)) << out.str();
    }
    if (c.err.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(Fill(c.err)), std::string::npos) << err.str();
    }
    // Every usage error must also point to the help. A case without a status compares unequal to 2
    // and is passed over.
    if (c.status == 2) {
      EXPECT_NE(err.str().find("Try '"), std::string::npos) << err.str();
    }
    const char* data = std::getenv("KELTO_DATA");
    // getenv gives null for an unset variable, from which no string may be built, so that state is
    // written as "-", the default in Case.
    EXPECT_EQ(data ? std::string(data) : "-", Fill(c.data));
  }

  fs::path dir_;
};

using KeltoprnCommandLineTest = CommandLine;
TEST_P(KeltoprnCommandLineTest, Reads) { Check(KeltoprnCommandLine()); }
INSTANTIATE_TEST_SUITE_P(Keltoprn, KeltoprnCommandLineTest, testing::ValuesIn(kKeltoprnCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

using KeltoadrCommandLineTest = CommandLine;
TEST_P(KeltoadrCommandLineTest, Reads) { Check(KeltoadrCommandLine({})); }
INSTANTIATE_TEST_SUITE_P(Keltoadr, KeltoadrCommandLineTest, testing::ValuesIn(kKeltoadrCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

using BatchCommandLineTest = CommandLine;
TEST_P(BatchCommandLineTest, Reads) { Check(KeltoadrCommandLine({Echo()})); }
INSTANTIATE_TEST_SUITE_P(Batch, BatchCommandLineTest, testing::ValuesIn(kBatchCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// The help lists every option with its value and the commands with their
// summaries, lined up.
TEST(CommandLineHelp, ListsOptionsAndCommands) {
  std::ostringstream out, err;
  ASSERT_EQ(HandleCommandLine(KeltoadrCommandLine({Echo()}), {"--help"}, out, err), 0);
  const std::string help = out.str();
  // The six blanks take the place of "  -h, ", so the long names line up. Both descriptions start
  // 18 characters in: 6 + 10 for "--data=DIR" + 2, and 6 + 6 for "--help" + 6.
  EXPECT_NE(help.find("\n      --data=DIR  keep names.dat"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  -h, --help      show this help"), std::string::npos) << help;
  EXPECT_NE(help.find("\nCommands:\n  echo  echo the arguments\n"), std::string::npos) << help;
  // Without emptying the stream, the first help would still be in it and could satisfy the --data
  // check at the end by itself.
  out.str("");
  ASSERT_EQ(HandleCommandLine(KeltoadrCommandLine({Echo()}), {"echo", "-h"}, out, err), 0);
  EXPECT_NE(out.str().find("\n  -f, --format=F  the format\n"), std::string::npos) << out.str();
  // Echo declares no data option, so this line can only come from the program's list.
  EXPECT_NE(out.str().find("\n      --data=DIR"), std::string::npos) << "the program's options count too";
}

}  // namespace
}  // namespace kelto::launch
