#include "keltoadr/batch/labels_command.hpp"

#include <exception>
#include <optional>
#include <ostream>
#include <variant>

#include "system/freed_memory.hpp"
#include "keltoadr/batch/label_output.hpp"
#include "keltoadr/batch/label_people.hpp"
#include "keltoadr/batch/label_shortfalls.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/names_file.hpp"
#include "printer/printer_failure.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr labels";

constexpr std::string_view kDescription =
    "Prints an address label for each person chosen, in index order (--from:\n"
    "in the file's order, as the import reads it, nothing stored): the four\n"
    "fields and two empty lines, exactly as \"Print a label\" prints one record,\n"
    "so on continuous stock the batch is those prints one after another. The\n"
    "database is only read. Without --output the labels go to the printer\n"
    "(KELTO_PRINTER, as the programs print) as one printout.";

constexpr std::string_view kEpilogue =
    "Examples:\n"
    "  Continuous stock: every Smith and Smyth, two labels each, on the printer:\n"
    "    keltoadr labels --match sm --copies 2\n"
    "  A laser sheet: every live record on Letter sheets, the first sheet used\n"
    "  up to cell 4, as a PDF to print:\n"
    "    keltoadr labels --all --layout sheet-letter --start 5 --output labels.pdf\n"
    "    lp labels.pdf\n"
    "\n"
    "Exit status: 0 printed, 1 nobody chosen or a printer or file fault, 2 misused\n"
    "(--from a file that cannot be read as addresses included).\n";

const launch::CommandSyntax& Syntax() {
  static const launch::CommandSyntax syntax{
      .name = "labels",
      .usage = {"(--match NAME | --all | --from FILE) [--layout LAYOUT [--start N]] [--copies N] [--output FILE|- "
                "[--format prn|pdf]] [--offset RIGHT,DOWN]"},
      .description = kDescription,
      .options = {{"match", 'm', "NAME",
                   "the people the Records Search lists for NAME: the last names\n"
                   "beginning with it, case ignored (--match sm: Smith, Smyth),\n"
                   "accents as typed on the keyboard (--match mü: Müller)"},
                  {"all", 'a', "", "every live record"},
                  {"from", 'f', "FILE", "the people of a CSV, vCard or abook file; nothing is stored"},
                  {"layout", 'l', "LAYOUT",
                   "continuous (the default), or for --output FILE.pdf/.png a\n"
                   "sheet: sheet-letter (3 x 10), sheet-a4 (3 x 7), or a maker's\n"
                   "BRAND-PART such as avery-5160 (kelto-render --list-layouts)"},
                  {"start", 's', "N", "on a sheet: leave cells 1 to N-1 of the first sheet empty"},
                  {"copies", 'c', "N", "labels of each person, 1 to 4 (default 1)"},
                  {"output", 'o', "FILE",
                   "FILE.prn: the printer stream; FILE.pdf or FILE.png: the\n"
                   "labels drawn; a file of that name is replaced whole; -:\n"
                   "standard output"},
                  {"format", 0, "prn|pdf", "for --output -: the printer stream (the default) or a PDF"},
                  {"offset", 0, "RIGHT,DOWN",
                   "move the print to land on the label, in mm or in: 1.5mm,-0.5mm\n"
                   "(default: the offset of the destination's [printer NAME] in\n"
                   "~/.config/kelto/config, else KELTO_OFFSET)"}},
      .epilogue = kEpilogue};
  return syntax;
}

std::string NobodyChosen(const LabelsRequest& request) {
  if (request.from) return "no one in " + *request.from;
  if (request.match->empty()) return "no live record in " + model::DataFilePath(model::kNamesFile);
  return "no live record matches '" + *request.match + "'";
}

int Fault(std::ostream& err, std::string_view message) {
  err << kName << ": " << message << "\n";
  return 1;
}

// Every label that fell short, by name: the labels went out, but not
// whole, which the status says.
int TellShortfalls(const LabelShortfalls& shortfalls, std::ostream& err) {
  for (const LabelShortfall& s : shortfalls) err << kName << ": " << s.Who << ": " << s.How << "\n";
  return shortfalls.empty() ? 0 : 1;
}

ChosenPeople ChoosePeople(const LabelsRequest& request) {
  if (request.from) return ChosenPeople::OfFile(*request.from);
  return ChosenPeople::Matching(*request.match);
}

// The labels made as the people come and sent on as they are made; what
// fell short is added to shortfalls.
// A drawn output is moved by its drawing, the stream by its own bytes.
void Print(const ChosenPeople& people, const LabelsRequest& request, std::ostream& out, LabelShortfalls& shortfalls) {
  LabelOutput output(request, out);
  const auto offset = request.Rendered() ? printout::sheets::PrintOffset{} : request.offset;
  LabelStreamWriter stream(
      request.copies, [&](std::string_view piece) { output.Write(piece); }, &shortfalls, offset);
  people.ForEach([&](const LabelText& label) { stream.Add(label); });
  stream.Finish();
  output.Close();
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  auto read = ReadLabelsRequest(arguments);
  if (auto* problem = std::get_if<std::string>(&read)) return launch::UsageError(kName, Syntax(), *problem, err);
  const auto& request = std::get<LabelsRequest>(read);
  sys::MapLargeBlocks();
  std::optional<ChosenPeople> people;
  try {
    people = ChoosePeople(request);
  } catch (const sys::Failure& failure) {
    return Fault(err, "cannot read " + model::DataFilePath(model::FailedFile(failure)) + ": " + failure.Message());
  } catch (const PeopleFileError& e) {
    // As the import takes it: a file that is not addresses is misused.
    Fault(err, e.what());
    return 2;
  }
  LabelShortfalls shortfalls;
  try {
    if (people->Empty()) return Fault(err, NobodyChosen(request) + ": nothing printed");
    Print(*people, request, out, shortfalls);
  } catch (const printer::PrinterFailure& failure) {
    // The words row 25 gives, whole: a terminal wraps what does not fit.
    return Fault(err, failure.Notice(std::string::npos));
  } catch (const sys::Failure& failure) {
    return Fault(err, failure.what());
  } catch (const std::system_error& e) {
    return Fault(err, std::string("cannot write ") + e.what());
  } catch (const std::exception& e) {
    return Fault(err, e.what());
  }
  return TellShortfalls(shortfalls, err);
}

}  // namespace

launch::Subcommand LabelsCommand() { return {Syntax(), "print an address label for each of many people", Run}; }

}  // namespace kelto::keltoadr::batch
