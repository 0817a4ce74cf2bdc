/*
 * Builds the two program descriptions that HandleCommandLine takes: names, usage lines, help
 * texts, options and the hook for --data. keltoprn has no options of its own and no commands, so
 * one shared constant serves it, while keltoadr is built anew from the batch commands its caller
 * hands in.
 */
#include "launch/program_command_lines.hpp"

#include "launch/data_option.hpp"

namespace kelto::launch {
namespace {

constexpr std::string_view kKeltoprnDescription =
    "Prints labels on an Epson-compatible printer loaded with continuous label\n"
    "stock: type the lines of a label, see them in the label outlines, print one\n"
    "to four copies in standard, double-width, compressed or envelope lettering.\n"
    "Menu key 6 starts the address database, keltoadr.";

constexpr std::string_view kKeltoprnEnvironment =
    "Environment:\n"
    "  KELTO_PRINTER   the printer: a device, a file (a .pdf or .png one is drawn),\n"
    "                  |command, or cups:QUEUE (a print queue; cups: its default);\n"
    "                  unset, /dev/usb/lp0 or /dev/lp0\n"
    "  KELTO_DATA      the directory of the address files, passed on to keltoadr\n"
    "  COMSPEC, SHELL  the shell of menu key 5\n"
    "\n"
    "The manual page keltoprn(1) tells more.\n";

constexpr std::string_view kKeltoadrDescription =
    "The address database: add, find, show, edit and delete names and addresses\n"
    "in names.dat and names.ndx, and print one as an address label. Quit starts\n"
    "the label program, keltoprn.";

constexpr std::string_view kKeltoadrEnvironment =
    "Environment:\n"
    "  KELTO_DATA      the data directory when --data is not given\n"
    "  KELTO_PRINTER   the printer, as for keltoprn\n"
    "\n"
    "The manual page keltoadr(1) tells more.\n";

// The hook for Program::prepare. Returning nothing means all is well, so without --data KELTO_DATA
// stays as it is; with --data given twice, Value yields the last one and the other is not checked.
std::optional<std::string> ApplyDataOption(const Arguments& arguments) {
  if (auto dir = arguments.Value("data")) return UseDataDirectory(*dir);
  return std::nullopt;
}

}  // namespace

const Program& KeltoprnCommandLine() {
  // Built at the first call and kept until the program ends, so the reference stays valid for
  // callers.
  static const Program program{{.name = "keltoprn",
                                .usage = {"[OPTION]"},
                                .description = kKeltoprnDescription,
                                .options = {},
                                .epilogue = kKeltoprnEnvironment},
                               {},
                               {},
                               false};
  return program;
}

Program KeltoadrCommandLine(std::vector<Subcommand> commands) {
  CommandSyntax syntax{
      .name = "keltoadr",
      .usage = {"[OPTION]..."},
      .description = kKeltoadrDescription,
      .options = {{"data", 0, "DIR",
                   "keep names.dat and names.ndx in DIR (default: $KELTO_DATA,\nelse the current directory)"}},
      .epilogue = kKeltoadrEnvironment};
  // Must look at commands before the return below moves them away. Without batch commands the help
  // has one usage line, with them two.
  if (!commands.empty()) syntax.usage.push_back("[OPTION]... COMMAND [ARG]...");
  return {std::move(syntax), std::move(commands), ApplyDataOption, true};
}

}  // namespace kelto::launch
