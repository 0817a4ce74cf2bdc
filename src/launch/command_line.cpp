/*
 * Parses command lines with getopt_long and answers what needs no program code: help, version and
 * misuse. Parse turns words into options and operands, Answer turns its outcome into an exit
 * status, and an empty status means that the caller goes on. For a program with commands the line
 * is parsed twice: first up to the command's word, then the rest against the command's own options
 * joined with the program's. The prepare hook sees the merged arguments before a command runs.
 * getopt_long keeps its state in globals, so two threads must not parse at once.
 */
#include "launch/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <iostream>

namespace kelto::launch {
namespace {

#ifndef KELTO_VERSION
#error "KELTO_VERSION names the version the programs report"
#endif

constexpr int kLongOnly = 256;  // getopt_long's value for option i with no letter: kLongOnly + i

const std::vector<OptionSyntax>& StandardOptions() {
  static const std::vector<OptionSyntax> options = {
      {"help", 'h', "", "show this help and exit"},
      {"version", 0, "", "show the version and exit"},
  };
  return options;
}

// The order matters twice. An option without a letter is known by its index, so the list given to
// Tables must also be the one searched afterwards. And lookups take the first match, so a
// command's own option comes before an inherited one of the same letter.
std::vector<OptionSyntax> AllOptions(const CommandSyntax& syntax, const std::vector<OptionSyntax>& inherited = {}) {
  std::vector<OptionSyntax> all = syntax.options;
  all.insert(all.end(), inherited.begin(), inherited.end());
  all.insert(all.end(), StandardOptions().begin(), StandardOptions().end());
  return all;
}

// Values from 256 up lie beyond what a letter can have, so the two sorts cannot be confused: an
// option without a letter at index 3 gets 259.
int OptionValue(const std::vector<OptionSyntax>& options, std::size_t i) {
  return options[i].letter ? options[i].letter : kLongOnly + static_cast<int>(i);
}

const OptionSyntax* OptionOfValue(const std::vector<OptionSyntax>& options, int value) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (OptionValue(options, i) == value) return &options[i];
  return nullptr;
}

// What getopt_long reported as '?' or ':', in the words GNU programs use.
// word is the last word it took; a long option always takes a whole one,
// and a missing value can only be missing from the last word.
std::string Problem(const std::vector<OptionSyntax>& options, int result, int optionValue, std::string_view word) {
  const OptionSyntax* option = OptionOfValue(options, optionValue);
  // A missing value is reported only for an option in the table, so option is not null here.
  if (result == ':') {
    if (word.starts_with("--")) return "option '--" + std::string(option->name) + "' requires an argument";
    return "option requires an argument -- '" + std::string(1, option->letter) + "'";
  }
  // A known option reported as '?' was a long one given a value it does not take, as in --help=x.
  if (option) return "option '--" + std::string(option->name) + "' doesn't allow an argument";
  // getopt_long leaves 0 here for a long option it could not settle, and the letter itself for an
  // unknown short one.
  if (optionValue != 0) return "invalid option -- '" + std::string(1, static_cast<char>(optionValue)) + "'";
  // For "--ver=x" the '=' is at 5, so 3 characters from position 2 give "ver". Without '=' the
  // count is huge and substr stops at the end of the word.
  std::string_view given = word.substr(2, word.find('=') - 2);
  auto matches =
      std::count_if(options.begin(), options.end(), [&](const OptionSyntax& o) { return o.name.starts_with(given); });
  // A long option may be shortened as long as one name fits, so several names with this beginning
  // mean that it was too short, and none that it is unknown.
  if (matches > 1) return "option '--" + std::string(given) + "' is ambiguous";
  return "unrecognized option '" + std::string(word) + "'";
}

struct GetoptTables {
  std::string shortOptions;
  std::vector<option> longOptions;
};

GetoptTables Tables(const std::vector<OptionSyntax>& options, bool stopAtOperand) {
  // '+': stop at the first operand; ':': a missing value is told apart.
  GetoptTables tables{stopAtOperand ? "+:" : ":", {}};
  for (std::size_t i = 0; i < options.size(); ++i) {
    const OptionSyntax& o = options[i];
    bool takesValue = !o.value.empty();
    // An 'o' that takes a value adds "o:", one that takes none adds "o".
    if (o.letter) tables.shortOptions += std::string(1, o.letter) + (takesValue ? ":" : "");
    tables.longOptions.push_back(
        {o.name.data(), takesValue ? required_argument : no_argument, nullptr, OptionValue(options, i)});
  }
  // The entry of zeros marks the end of the array for getopt_long, which is given no count.
  tables.longOptions.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

std::string OperandProblem(const CommandSyntax& syntax, const std::vector<std::string>& operands, bool stopAtOperand) {
  int count = static_cast<int>(operands.size());
  if (stopAtOperand) return "";  // the batch command judges its own
  // A negative maximum means no limit. With a maximum of 1 and the operands a and b, index 1 names
  // b, the first one too many.
  if (syntax.maxOperands >= 0 && count > syntax.maxOperands)
    return "extra operand '" + operands[syntax.maxOperands] + "'";
  if (count < syntax.minOperands) return "missing operand";
  return "";
}

ParseResult Parse(const CommandSyntax& syntax, const std::vector<OptionSyntax>& options,
                  const std::vector<std::string>& args, bool stopAtOperand) {
  // getopt_long's own names must live while it runs: every long name is a
  // string_view into a literal, which ends in a NUL.
  GetoptTables tables = Tables(options, stopAtOperand);
  // getopt_long starts reading at index 1, so the name fills the place of argv[0].
  std::vector<std::string> words = {std::string(syntax.name)};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into words, which must not grow or change from here on. getopt_long may
  // reorder the pointers, but the caller's args stay as they are.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());

  ParseResult parsed;
  // Keeps getopt_long from printing messages itself; Problem words them and Misused prints them.
  opterr = 0;
  optind = 0;  // glibc: start afresh, as for a new command line
  for (;;) {
    int index = -1;
    int result = getopt_long(argc, argv.data(), tables.shortOptions.c_str(), tables.longOptions.data(), &index);
    if (result == -1) break;
    if (result == '?' || result == ':') {
      parsed.outcome = Outcome::Misuse;
      parsed.problem = Problem(options, result, optopt, argv[optind - 1]);
      return parsed;
    }
    const OptionSyntax* option = OptionOfValue(options, result);
    // The first of these ends the parsing, so later words are not looked at: "--help --bogus"
    // shows the help, while "--bogus --help" is misuse. The operands are not counted either.
    if (option->name == "help" || option->name == "version") {
      parsed.outcome = option->name == "help" ? Outcome::Help : Outcome::Version;
      return parsed;
    }
    // Recorded under the long name even when the letter was given, in the order of the command
    // line, repeats included. optarg is null for an option without a value, hence the empty text.
    parsed.arguments.options.emplace_back(option->name, option->value.empty() ? "" : optarg);
  }
  // By now getopt_long has moved the operands behind the options, or stopped at the first operand,
  // so they run from optind to the end. The last pointer is the null added above and is left out.
  parsed.arguments.operands.assign(argv.begin() + optind, argv.end() - 1);
  parsed.problem = OperandProblem(syntax, parsed.arguments.operands, stopAtOperand);
  if (!parsed.problem.empty()) parsed.outcome = Outcome::Misuse;
  return parsed;
}

// ----- what is shown -----

void PrintUsage(std::string_view name, const CommandSyntax& syntax, std::ostream& out) {
  // Both beginnings are 7 characters wide, which lines up the names. An empty usage entry shows
  // the name alone, without a trailing blank.
  for (std::size_t i = 0; i < syntax.usage.size(); ++i)
    out << (i == 0 ? "Usage: " : "  or:  ") << name << (syntax.usage[i].empty() ? "" : " ") << syntax.usage[i] << "\n";
}

std::string OptionColumn(const OptionSyntax& o) {
  // Six blanks are as wide as "  -h, ", so the long names line up whether or not there is a
  // letter.
  std::string column = o.letter ? std::string("  -") + o.letter + ", " : std::string(6, ' ');
  column += "--" + std::string(o.name);
  if (!o.value.empty()) column += "=" + std::string(o.value);
  return column;
}

// Lines of "name  text" with the texts lined up; a text's further lines
// indented to its column.
void PrintTable(const std::vector<std::pair<std::string, std::string_view>>& rows, std::ostream& out) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  for (const auto& [column, text] : rows) {
    // The widest first column still gets two blanks after it.
    out << column << std::string(width + 2 - column.size(), ' ');
    for (char c : text) out << c << (c == '\n' ? std::string(width + 2, ' ') : "");
    out << "\n";
  }
}

void PrintHelp(std::string_view name, const CommandSyntax& syntax, const std::vector<OptionSyntax>& options,
               const std::vector<Subcommand>& commands, std::ostream& out) {
  PrintUsage(name, syntax, out);
  out << syntax.description << "\n\nOptions:\n";
  std::vector<std::pair<std::string, std::string_view>> rows;
  for (const OptionSyntax& o : options) rows.emplace_back(OptionColumn(o), o.help);
  PrintTable(rows, out);
  if (!commands.empty()) {
    out << "\nCommands:\n";
    // The commands form a table of their own, whose width does not depend on the options.
    rows.clear();
    for (const Subcommand& c : commands) rows.emplace_back("  " + std::string(c.syntax.name), c.summary);
    PrintTable(rows, out);
    out << "\nRun '" << name << " COMMAND --help' for the options of a command.\n";
  }
  // No line break is added after the epilogue, so its text has to bring its own.
  if (!syntax.epilogue.empty()) out << "\n" << syntax.epilogue;
}

// Everything goes to err, and the status for misuse is 2 wherever it is found.
int Misused(std::string_view name, const CommandSyntax& syntax, std::string_view problem, std::ostream& err) {
  err << name << ": " << problem << "\n";
  PrintUsage(name, syntax, err);
  err << "Try '" << name << " --help' for more information.\n";
  return 2;
}

// Help, version or misuse: the exit status; nothing when the command runs.
std::optional<int> Answer(const ParseResult& parsed, std::string_view name, const CommandSyntax& syntax,
                          const std::vector<OptionSyntax>& options, const std::vector<Subcommand>& commands,
                          std::ostream& out, std::ostream& err) {
  switch (parsed.outcome) {
    case Outcome::Help: PrintHelp(name, syntax, options, commands, out); return 0;
    // Within a command the name is "program command", and only the part before the blank is shown.
    // Without a blank, find gives npos and the whole name is kept.
    case Outcome::Version: out << name.substr(0, name.find(' ')) << " (kelto) " << KELTO_VERSION << "\n"; return 0;
    case Outcome::Misuse: return Misused(name, syntax, parsed.problem, err);
    case Outcome::Run: break;
  }
  return std::nullopt;
}

// Nothing is returned both when there is no hook and when the hook finds no problem; a problem is
// reported as misuse.
std::optional<int> Prepared(const Program& program, const Arguments& arguments, std::string_view name,
                            const CommandSyntax& syntax, std::ostream& err) {
  if (!program.prepare) return std::nullopt;
  if (auto problem = program.prepare(arguments)) return Misused(name, syntax, *problem, err);
  return std::nullopt;
}

// The first operand is the command's word, so there must be one; the caller checks that.
std::optional<int> RunSubcommand(const Program& program, const Arguments& top, std::ostream& out, std::ostream& err) {
  const std::string& word = top.operands.front();
  auto command = std::find_if(program.commands.begin(), program.commands.end(),
                              [&](const Subcommand& c) { return c.syntax.name == word; });
  std::string_view programName = program.syntax.name;
  if (command == program.commands.end())
    return Misused(programName, program.syntax, "unknown command '" + word + "'", err);

  std::string name = std::string(programName) + " " + word;
  std::vector<OptionSyntax> options = AllOptions(command->syntax, program.syntax.options);
  // The words after the command's own are parsed afresh. Options and operands may be mixed here,
  // and the operands are counted against the command's limits.
  ParseResult parsed = Parse(command->syntax, options, {top.operands.begin() + 1, top.operands.end()}, false);
  if (auto status = Answer(parsed, name, command->syntax, options, {}, out, err)) return status;
  Arguments arguments = top;  // the program's options before the command's word count too
  arguments.operands = parsed.arguments.operands;
  // The options after the command's word go last, and Value searches from the back, so they win:
  // with --dir=a before the word and --dir=b after it, Value("dir") gives b.
  arguments.options.insert(arguments.options.end(), parsed.arguments.options.begin(), parsed.arguments.options.end());
  // The hook runs only now, once the options from both sides of the word are together, and a
  // problem keeps the command from running.
  if (auto status = Prepared(program, arguments, name, command->syntax, err)) return status;
  return command->run(arguments, out, err);
}

}  // namespace

bool Arguments::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> Arguments::Value(std::string_view name) const {
  // Searched from the back, so the last of a repeated option counts. An option that takes no value
  // gives an empty text, not nothing.
  for (auto o = options.rbegin(); o != options.rend(); ++o)
    if (o->first == name) return o->second;
  return std::nullopt;
}

ParseResult ParseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args, bool stopAtOperand) {
  return Parse(syntax, AllOptions(syntax), args, stopAtOperand);
}

// A returned status is the one to exit with. Nothing returned means that the line was in order and
// no command was run, so the program does its own work with the arguments prepare has seen.
std::optional<int> HandleCommandLine(const Program& program, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
  const CommandSyntax& syntax = program.syntax;
  // With takesCommands set, parsing stops at the first operand even if the list of commands is
  // empty, and that operand is then reported as an unknown command.
  bool hasCommands = program.takesCommands || !program.commands.empty();
  std::vector<OptionSyntax> options = AllOptions(syntax);
  ParseResult parsed = Parse(syntax, options, args, hasCommands);
  if (auto status = Answer(parsed, syntax.name, syntax, options, program.commands, out, err)) return status;
  if (hasCommands && !parsed.arguments.operands.empty()) return RunSubcommand(program, parsed.arguments, out, err);
  return Prepared(program, parsed.arguments, syntax.name, syntax, err);
}

std::optional<int> HandleCommandLine(const Program& program, int argc, char** argv) {
  // The words start after argv[0], so argc must be at least 1.
  return HandleCommandLine(program, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

// Lets a command report a problem it finds itself in the same form and with the same status as
// those found in parsing.
int UsageError(std::string_view command, const CommandSyntax& syntax, std::string_view problem, std::ostream& err) {
  return Misused(command, syntax, problem, err);
}

}  // namespace kelto::launch
