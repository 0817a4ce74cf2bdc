/*
 * Turns a command line into a drawn file or a list of templates. RunRenderCommand parses
 * everything first, so a misuse is told before any input is read; help, version and the listing
 * return without reading it. A rendering settles offset and layout, interprets the whole stream,
 * counts its pages and only then draws. Problems on that path travel as exceptions, and Render
 * alone turns them into messages and exit statuses.
 */
#include "kelto-render/render_command.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "printout/sheets/layout_choice.hpp"
#include "printout/sheets/layout_listing.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/output_file.hpp"
#include "printout/render/print_renderer.hpp"
#include "printout/sheets/page_plan.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::kelto_render {
namespace {

// Goes to the output with --help, but to the error stream after a misuse of the options.
constexpr const char* kUsage =
    "Usage: kelto-render [--layout continuous|sheet-letter|sheet-a4|BRAND-PART] [--out FILE.pdf|FILE.png|-] "
    "[--offset RIGHT,DOWN] [--outlines] [FILE.prn]\n"
    "       kelto-render --list-layouts [WORDS]\n";

// Printed straight after kUsage, hence the empty line it starts with.
constexpr const char* kHelp =
    "\n"
    "Draws what an Epson-compatible printer puts on label stock from the byte\n"
    "stream in FILE.prn, or standard input when no file (or -) is named.\n"
    "\n"
    "  --layout continuous    3.5 x 15/16 inch labels, one across, on their carrier (the default)\n"
    "  --layout sheet-letter  each label in the next cell of Letter sheets, 3 x 10 of 2 5/8 x 1 inch\n"
    "  --layout sheet-a4      each label in the next cell of A4 sheets, 3 x 7 of 63.5 x 38.1 mm\n"
    "  --layout BRAND-PART    each label in the next label of a maker's sheet, e.g. avery-5160 or\n"
    "                         \"Avery L7160\" (case, blanks and hyphens do not matter), from the\n"
    "                         label template library (Debian package glabels-data)\n"
    "  --out FILE             FILE.pdf, or FILE.png for a 150 dpi picture, replaced whole; - for\n"
    "                         a PDF on standard output; without it the input's name with .pdf,\n"
    "                         or printout.pdf for standard input\n"
    "  --offset RIGHT,DOWN    move the print on the labels by that much, in mm or in:\n"
    "                         1.5mm,-0.5mm (default: the offset of [printer FILE] for the\n"
    "                         output FILE in ~/.config/kelto/config, else KELTO_OFFSET)\n"
    "  --outlines             on a sheet, each label's outline drawn faintly too, as a preview\n"
    "                         (left out by default: a real sheet's labels are cut already)\n"
    "  --list-layouts WORDS   the templates whose name, description, paper or shape holds\n"
    "                         every word: their paper, label size and labels per sheet\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Example: collect a printout in a file, then make it a sheet for a laser printer:\n"
    "  KELTO_PRINTER=labels.prn keltoprn\n"
    "  kelto-render --layout sheet-letter --out labels.pdf labels.prn\n"
    "\n"
    "Example: find the sheet in your box of labels (the number on the box), then print on it:\n"
    "  kelto-render --list-layouts avery address letter\n"
    "  kelto-render --layout avery-5160 --out labels.pdf labels.prn\n"
    "\n"
    "keltoprn and keltoadr draw on such a sheet when printing to a .pdf or .png:\n"
    "  KELTO_PRINTER=labels.pdf KELTO_LAYOUT=avery-5160 keltoprn\n"
    "\n"
    "KELTO_TEMPLATES_DIR names another directory of templates than\n"
    "/usr/share/libglabels-3.0/templates.\n";

std::string DefaultOutput(const std::string& input) {
  if (input.empty()) return "printout.pdf";
  std::size_t slash = input.rfind('/');
  std::size_t dot = input.rfind('.');
  bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? input.substr(0, dot) : input) + ".pdf";
}

// "--name value" or "--name=value"; false when arg is not that option.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::optional<std::string>& value) {
  const std::string& arg = args[i];
  if (arg.starts_with(name + "=")) {
    // "--out=" gives an empty value, which is not a missing one: it passes the caller's test, and
    // CheckOutput then falls back to the default name.
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (arg != name) return false;
  // The next argument is the value whatever it looks like, so "--out -" and "--offset -1mm,0mm"
  // work. i is left on the value, and the caller's loop steps past it. With no argument left, the
  // option is still recognised, but value is empty, which the caller reports.
  if (i + 1 < args.size())
    value = args[++i];
  else
    value = std::nullopt;
  return true;
}

// Fills in the default output and returns what is wrong with it, or nothing. It needs the final
// input name, so it runs after the last argument: --out may come before or after the file.
std::optional<std::string> CheckOutput(RenderOptions& options) {
  if (options.output.empty()) options.output = DefaultOutput(options.input);
  if (options.output != printout::render::kStandardOutput && !printout::render::FormatOfPath(options.output))
    return "the output '" + options.output + "' must end in .pdf or .png";
  return std::nullopt;
}

std::string ReadStream(const RenderOptions& options, std::istream& in) {
  if (options.input.empty()) return std::string(std::istreambuf_iterator<char>(in), {});
  std::ifstream file(options.input, std::ios::binary);
  // errno is read at once, before another call can change it. A plain runtime_error keeps this
  // message out of Render's system_error branch, which would put "cannot write" before it.
  if (!file) throw std::runtime_error("cannot read " + options.input + ": " + std::strerror(errno));
  std::ostringstream bytes;
  // An empty file sets the fail bit of bytes, as nothing was inserted, but str() still gives the
  // empty string, so it is not an error here.
  bytes << file.rdbuf();
  return bytes.str();
}

// --list-layouts takes every argument after it as a word, and no options.
std::variant<RenderOptions, std::string> ListArguments(const std::vector<std::string>& args, std::size_t at) {
  if (at != 0) return "--list-layouts comes first, with only words after it";
  RenderOptions options;
  options.listLayouts = true;
  // The first argument is --list-layouts itself. What follows is not looked at, so even --help
  // after it is a word to search for.
  options.words.assign(args.begin() + 1, args.end());
  return options;
}

// An input that is no printout (a binary file: every form feed a page)
// stops here, before any drawing. More than any batch of labels takes: the
// most records a database holds, 4 copies each, on continuous stock are
// 11916 pages.
constexpr std::size_t kMaxPages = 20000;

// A type of its own so that Render can give status 2; as a plain runtime_error it would end as a
// failure with 1.
class TooManyPages : public std::runtime_error {
 public:
  explicit TooManyPages(std::size_t pages)
      : std::runtime_error("the input would be " + std::to_string(pages) + " pages, more than the " +
                           std::to_string(kMaxPages) + " a printout is drawn on; is it a printer stream?") {}
};

// A misuse, as an unknown layout is.
class BadOffset : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Offset and layout are settled before the stream is read, so a wrong name is refused without
// waiting for standard input to end.
void RenderPrintout(const RenderOptions& options, std::istream& in) {
  auto offset = printout::sheets::ChoosePrintOffset(options.offset, options.output);
  // ChoosePrintOffset gives either the offset or a text saying what is wrong; once the text is
  // ruled out, the std::get below cannot throw.
  if (auto* problem = std::get_if<std::string>(&offset)) throw BadOffset(*problem);
  printout::sheets::LabelLayout layout = printout::sheets::ChooseLayout(options.layout);
  layout.MovePrint(std::get<printout::sheets::PrintOffset>(offset));
  // On continuous stock --outlines is accepted and has no effect.
  if (layout.IsSheet()) layout.ShowOutlines(options.outlines);
  std::vector<printout::escp::PrintedStream> printouts{printout::escp::InterpretPrintStream(ReadStream(options, in))};
  // The pages are planned here just to be counted, before RenderToFile is called. 20000 pages
  // pass, 20001 are refused.
  std::size_t pages = printout::sheets::PlanPages(printouts, layout).size();
  if (pages > kMaxPages) throw TooManyPages(pages);
  printout::render::RenderToFile(printouts, layout, options.output);
}

// A name that is no layout, or an input of more pages than a printout has,
// is a misuse (2); a template that cannot be used, or a file that cannot be
// read or written, a failure (1).
int Render(const RenderOptions& options, std::istream& in, std::ostream& err) {
  // The order of the handlers counts: BadOffset, TooManyPages and std::system_error all derive
  // from std::exception, so that one must stay last or it would take them all and return 1.
  try {
    RenderPrintout(options, in);
  } catch (const printout::sheets::UnknownLayout& e) {
    err << "kelto-render: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const BadOffset& e) {
    err << "kelto-render: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const TooManyPages& e) {
    // No usage here: the options were right, it is the input that is not a printout.
    err << "kelto-render: " << e.what() << "\n";
    return 2;
  } catch (const std::system_error& e) {
    err << "kelto-render: cannot write " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "kelto-render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Arguments are taken from left to right and the first problem ends the parse. An option given
// twice keeps its last value.
std::variant<RenderOptions, std::string> ParseRenderArguments(const std::vector<std::string>& args) {
  RenderOptions options;
  // Kept apart from options.input, which stays empty for "-": without it "- labels.prn" would pass
  // as one input.
  bool input_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::optional<std::string> value;
    // Returns at once, so nothing after it is checked: "--help --bogus" shows the help, while
    // "--bogus --help" is a misuse.
    if (args[i] == "--help" || args[i] == "-h" || args[i] == "--version") {
      (args[i] == "--version" ? options.version : options.help) = true;
      return options;
    }
    if (args[i] == "--list-layouts") return ListArguments(args, i);
    if (args[i] == "--outlines") {
      options.outlines = true;
      continue;
    }
    bool is_layout = TakeValue(args, i, "--layout", value);
    // The second TakeValue runs only when the first did not match, so i moves for one option at
    // most, and is_layout tells below which of the two it was.
    if (is_layout || TakeValue(args, i, "--out", value)) {
      if (!value) return (is_layout ? "--layout" : "--out") + std::string(" needs a value");
      (is_layout ? options.layout : options.output) = *value;
      continue;
    }
    if (TakeValue(args, i, "--offset", value)) {
      if (!value) return "--offset needs a value";
      // Kept as text and not checked here; a bad one comes up as BadOffset in RenderPrintout. Left
      // unset, it lets ChoosePrintOffset look elsewhere for the offset.
      options.offset = value;
      continue;
    }
    // A lone "-" is no option but names standard input.
    if (args[i].starts_with("-") && args[i] != "-") return "unknown option '" + args[i] + "'";
    if (input_given) return "only one input file, not '" + args[i] + "' as well";
    input_given = true;
    if (args[i] != "-") options.input = args[i];
  }
  if (auto problem = CheckOutput(options)) return *problem;
  return options;
}

int RunRenderCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  auto parsed = ParseRenderArguments(args);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    err << "kelto-render: " << *problem << "\n" << kUsage;
    return 2;
  }
  const auto& options = std::get<RenderOptions>(parsed);
  if (options.help) {
    out << kUsage << kHelp;
    return 0;
  }
  if (options.version) {
    out << "kelto-render (kelto) " << KELTO_VERSION << "\n";
    return 0;
  }
  if (options.listLayouts)
    return printout::sheets::ListLayouts(options.words, printout::sheets::TemplateLibrary(), out, err, "kelto-render");
  // out is not passed on: for "--out -" the PDF is written by RenderToFile, which is given only
  // the name.
  return Render(options, in, err);
}

}  // namespace kelto::kelto_render
