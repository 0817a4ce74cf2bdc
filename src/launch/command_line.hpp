#pragma once
// The command lines of the programs and of keltoadr's batch commands:
// --help and --version, the options each takes, and an unknown option or a
// stray argument refused with the usage line, all read before anything else
// starts. The reading is glibc's getopt_long, so options behave as in every
// GNU program: --name=value or --name value, an unambiguous abbreviation of
// a long name, -- ending the options.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelto::launch {

struct OptionSyntax {
  std::string_view name;   // the long name, without its dashes
  char letter = 0;         // the short form; 0 for none
  std::string_view value;  // the value's placeholder in the help ("DIR"); empty for a flag
  std::string_view help;   // may hold line feeds; each further line is indented
};

// What a command reads. --help (-h) and --version are always there.
struct CommandSyntax {
  std::string_view name;                // "keltoprn", or a batch command's word: "export"
  std::vector<std::string_view> usage;  // what follows the name in each usage line
  std::string_view description;         // the help's paragraph below the usage lines
  std::vector<OptionSyntax> options;
  int minOperands = 0;
  int maxOperands = 0;        // -1: any number
  std::string_view epilogue;  // the help's text after the options
};

// The options as given, in their order, and the operands.
struct Arguments {
  std::vector<std::pair<std::string, std::string>> options;  // long name, value ("" for a flag)
  std::vector<std::string> operands;

  bool Has(std::string_view name) const;
  // The value given last.
  std::optional<std::string> Value(std::string_view name) const;
};

enum class Outcome { Run, Help, Version, Misuse };

struct ParseResult {
  Outcome outcome = Outcome::Run;
  Arguments arguments;
  std::string problem;  // for Misuse: what is wrong, as a GNU program says it
};

// Reads args (the words after the command's name). With stopAtOperand, the
// first operand ends the options and it and every word after it are
// operands (a batch command's word and its own options).
ParseResult ParseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                           bool stopAtOperand = false);

// One of keltoadr's batch commands: its syntax (name: the command's word) and
// what runs it once its command line has been read. The run returns the
// exit status.
struct Subcommand {
  CommandSyntax syntax;
  std::string_view summary;  // its line in the program's help
  std::function<int(const Arguments&, std::ostream& out, std::ostream& err)> run;
};

// A program: its own command line and its batch commands (none for
// keltoprn). prepare, when set, acts on the program's options once the line
// has been read, before the program or a batch command starts; it returns
// what is wrong with them, if anything. The program's options are taken by
// each batch command too.
struct Program {
  CommandSyntax syntax;
  std::vector<Subcommand> commands;
  std::function<std::optional<std::string>(const Arguments&)> prepare;
  // Its first operand is a command's word even while commands is empty:
  // "keltoadr export --help" is then an unknown command, not the help.
  bool takesCommands = false;
};

// Reads the command line of main (argc, argv). Returns the exit status when
// that is all there is to do: 0 after --help or --version, 2 after a
// misuse, a batch command's own status after it ran. Returns nothing when
// the full-screen program is to start.
std::optional<int> HandleCommandLine(const Program& program, int argc, char** argv);
std::optional<int> HandleCommandLine(const Program& program, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

// For a batch command that finds a value it cannot use: the message and the
// usage lines on err; returns 2.
int UsageError(std::string_view command, const CommandSyntax& syntax, std::string_view problem, std::ostream& err);

}  // namespace kelto::launch
