/*
 * Turns the options into a LabelsRequest, or into the words for the first misuse found. Each
 * reader fills its part of the request and returns a problem or nothing, and ReadLabelsRequest
 * stops at the first problem. The readers lean on what earlier ones stored, above all through
 * Rendered(), which needs the output and the format, so their order is part of the logic.
 */
#include "keltoadr/batch/labels_request.hpp"

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "printout/sheets/layout_choice.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "printer/printer_target.hpp"
#include "printout/render/image_format.hpp"

namespace kelto::keltoadr::batch {
namespace {

// A whole decimal number from lowest to highest, or nothing.
std::optional<int> NumberIn(const std::string& text, int lowest, int highest) {
  // from_chars skips no blanks and takes no plus sign, and it reports an empty text or a number
  // too large for int as an error. The test of end refuses trailing text: "2x" parses as 2 but
  // stops one character short, so it gives nothing.
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < lowest || n > highest) return std::nullopt;
  return n;
}

std::optional<std::string> ReadWho(const launch::Arguments& arguments, LabelsRequest& request) {
  // Each Has counts as 0 or 1, so --all with --from makes 2 and is refused just as none at all is.
  // Past the check below, one of match and from is set and the other is empty.
  int ways = arguments.Has("match") + arguments.Has("all") + arguments.Has("from");
  if (request.alignment) {
    if (ways != 0) return "--alignment draws a calibration sheet for no one: leave out --match, --all and --from";
    return std::nullopt;
  }
  if (ways != 1) return "say who gets a label: one of --match NAME, --all or --from FILE";
  // --all becomes the empty name, which every key begins with. For --from, the else branch leaves
  // match empty.
  if (arguments.Has("all"))
    request.match = "";
  else
    request.match = arguments.Value("match");
  request.from = arguments.Value("from");
  return std::nullopt;
}

std::optional<std::string> ReadLayout(const launch::Arguments& arguments, LabelsRequest& request) {
  if (auto name = arguments.Value("layout")) {
    try {
      // An unknown name comes back as an exception; its text becomes the usage error.
      request.layout = LayoutNamed(*name);
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  if (request.layout.IsSheet() && !request.Rendered())
    return "a sheet layout is drawn: give --output FILE.pdf or FILE.png";
  if (auto start = arguments.Value("start")) {
    if (!request.layout.IsSheet()) return "--start counts the cells of a sheet: give a sheet --layout";
    // The limit is that of the layout just chosen, so --layout is read before --start. A sheet of
    // 3 x 10 labels takes 1 to 30 and refuses 31.
    int cells = request.layout.LabelsPerPage();
    auto n = NumberIn(*start, 1, cells);
    if (!n) return "--start must be a cell of the sheet, 1 to " + std::to_string(cells) + ", not '" + *start + "'";
    request.start = *n;
  }
  return std::nullopt;
}

// Standard output has no name to tell the format by.
std::optional<std::string> ReadFormat(const launch::Arguments& arguments, LabelsRequest& request) {
  std::optional<std::string> format = arguments.Value("format");
  if (!format) return std::nullopt;
  // An absent output also differs from "-", so --format is refused for the printer as well as for
  // a named file.
  if (request.output != "-") return "--format is for --output - (standard output); a file's name gives its format";
  if (*format != "prn" && *format != "pdf") return "--format must be prn or pdf, not '" + *format + "'";
  request.pdfToStandardOutput = *format == "pdf";
  return std::nullopt;
}

// The destination as a [printer NAME] section names it: the --output file,
// else KELTO_PRINTER's value, else the printer found.
std::string DestinationName(const LabelsRequest& request) {
  // An empty KELTO_PRINTER counts as unset. A printer is looked for only when neither of the first
  // two names one, and finding none gives an empty name, not an error.
  if (request.output) return *request.output;
  const char* printer = std::getenv("KELTO_PRINTER");
  if (printer && *printer) return printer;
  auto found = printer::ChoosePrinter(nullptr);
  return found ? found->value : "";
}

// A drawn output can be moved any way; the stream only right, down and up.
std::optional<std::string> ReadOffset(const launch::Arguments& arguments, LabelsRequest& request) {
  auto chosen = printout::sheets::ChoosePrintOffset(arguments.Value("offset"), DestinationName(request));
  if (auto* problem = std::get_if<std::string>(&chosen)) return *problem;
  request.offset = std::get<printout::sheets::PrintOffset>(chosen);
  // Needs the format settled first: an offset to the left passes for labels.pdf, which is drawn,
  // but not for the printer stream.
  if (!request.Rendered()) return StreamOffsetProblem(request.offset);
  return std::nullopt;
}

// A choice among named values, or what is wrong.
template <typename Value, std::size_t N>
std::optional<std::string> ReadChoice(const launch::Arguments& arguments, std::string_view option,
                                      const std::pair<std::string_view, Value> (&names)[N], Value& value) {
  // An option not given leaves value alone, so the caller's default stands. The loop collects the
  // names it passes, so after a miss the message can list them: "--lines must be postal|record,
  // not 'x'". Names match exactly, case included.
  std::optional<std::string> given = arguments.Value(option);
  if (!given) return std::nullopt;
  std::string all;
  for (const auto& [name, named] : names) {
    if (name == *given) {
      value = named;
      return std::nullopt;
    }
    all += (all.empty() ? "" : "|") + std::string(name);
  }
  return "--" + std::string(option) + " must be " + all + ", not '" + *given + "'";
}

constexpr std::pair<std::string_view, LabelLines> kLines[] = {{"postal", LabelLines::Postal},
                                                              {"record", LabelLines::Record}};
constexpr std::pair<std::string_view, LabelSort> kSorts[] = {
    {"name", LabelSort::Name}, {"zip", LabelSort::Zip}, {"file", LabelSort::File}};

std::optional<std::string> ReadOrder(const launch::Arguments& arguments, LabelsRequest& request) {
  if (auto problem = ReadChoice(arguments, "lines", kLines, request.lines)) return problem;
  if (arguments.Has("sort")) {
    // A local, since ReadChoice fills a plain LabelSort. request.sort stays empty without --sort,
    // which keeps the default open: by name, or the file's order for --from.
    LabelSort sort = LabelSort::Name;
    if (auto problem = ReadChoice(arguments, "sort", kSorts, sort)) return problem;
    if (sort == LabelSort::File && !request.from) return "--sort file is the order of --from FILE";
    request.sort = sort;
  }
  request.bundles = arguments.Value("bundles");
  // An empty sort differs from Zip too, so --bundles without --sort is refused here.
  if (request.bundles && request.sort != LabelSort::Zip) return "--bundles counts a presorted mailing: give --sort zip";
  if (request.bundles && request.bundles->empty()) return "--bundles needs a file name";
  return std::nullopt;
}

// What only a drawing has: the outlines of a preview, the calibration
// sheet (the printer stream has no drawing of a sheet to send).
std::optional<std::string> ReadDrawing(const launch::Arguments& arguments, LabelsRequest& request) {
  request.outlines = arguments.Has("outlines");
  if (request.outlines && !request.Rendered()) return "--outlines is for a drawing: give --output FILE.pdf or FILE.png";
  if (request.alignment && !request.Rendered())
    return "--alignment draws a calibration sheet: give --output FILE.pdf or FILE.png and print that";
  return std::nullopt;
}

}  // namespace

// No output means the printer, so false. Standard output goes by the flag ReadFormat sets, and is
// taken for a stream if asked before that; a file goes by its name.
bool LabelsRequest::Rendered() const {
  if (output == "-") return pdfToStandardOutput;
  return output && printout::render::FormatOfPath(*output).has_value();
}

printout::sheets::LabelLayout LayoutNamed(std::string_view name) { return printout::sheets::ChooseLayout(name); }

std::variant<LabelsRequest, std::string> ReadLabelsRequest(const launch::Arguments& arguments) {
  LabelsRequest request;
  request.output = arguments.Value("output");
  if (request.output && request.output->empty()) return "--output needs a file name";
  request.alignment = arguments.Has("alignment");
  // ReadWho needs alignment set above it, and ReadOrder needs the from that ReadWho stores.
  // ReadFormat comes before the drawing, layout and offset readers because those ask Rendered().
  if (auto problem = ReadWho(arguments, request)) return *problem;
  if (auto problem = ReadFormat(arguments, request)) return *problem;
  if (auto problem = ReadDrawing(arguments, request)) return *problem;
  if (auto problem = ReadLayout(arguments, request)) return *problem;
  if (auto copies = arguments.Value("copies")) {
    auto n = NumberIn(*copies, 1, kMaxCopies);
    if (!n) return "--copies must be 1 to " + std::to_string(kMaxCopies) + ", not '" + *copies + "'";
    request.copies = *n;
  }
  if (auto problem = ReadOffset(arguments, request)) return *problem;
  if (auto problem = ReadOrder(arguments, request)) return *problem;
  return request;
}

}  // namespace kelto::keltoadr::batch
