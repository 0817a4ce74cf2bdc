/*
 * Makes address labels for many people and turns the outcome into an exit status. Run reads the
 * request, checks the country setting, chooses the people and then has Print pull them one at a
 * time through either a drawing or a stream writer. Run owns the shortfalls and the bundle tally,
 * which Print fills by reference. They are told after Print returns, so a fault that throws midway
 * leaves both untold. Misuse ends in status 2, a fault, a shortfall or an empty choice in 1.
 */
#include "keltoadr/batch/labels_command.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <variant>

#include "system/freed_memory.hpp"
#include "keltoadr/batch/file_bytes.hpp"
#include "keltoadr/batch/label_bundles.hpp"
#include "keltoadr/batch/label_drawing.hpp"
#include "keltoadr/batch/label_output.hpp"
#include "keltoadr/batch/label_people.hpp"
#include "keltoadr/batch/label_shortfalls.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/home_country.hpp"
#include "model/names_file.hpp"
#include "printer/printer_failure.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Begins the messages on standard error; the syntax itself carries the bare subcommand name
// "labels".
constexpr std::string_view kName = "keltoadr labels";

constexpr std::string_view kDescription =
    "Prints an address label for each person chosen, in index order (--from:\n"
    "in the file's order, as the import reads it, nothing stored). A label is\n"
    "the address as the post reads it (--lines postal, the default): the name on\n"
    "one line, the organisation on its own, every street line, the town's line\n"
    "in the order its country writes it, and the country in English capitals\n"
    "when it is not the home country (KELTO_COUNTRY, else the locale's\n"
    "territory; with neither, every country is printed); no line for a part\n"
    "that is empty. The whole contact is read from the contact store when there\n"
    "is one (a record changed behind its back as the record says), from the\n"
    "file's contacts for --from. --lines record prints the four fields and two\n"
    "empty lines, exactly as \"Print a label\" prints one record, so on\n"
    "continuous stock the batch is those prints one after another. The\n"
    "database is only read. Without --output the labels go to the printer\n"
    "(KELTO_PRINTER, as the programs print) as one printout.";

// The statuses named at the end are promises to scripts: a change to what Run, TellShortfalls or
// TellBundles returns has to be made here too.
constexpr std::string_view kEpilogue =
    "Examples:\n"
    "  Continuous stock: every Smith and Smyth, two labels each, on the printer:\n"
    "    keltoadr labels --match sm --copies 2\n"
    "  A laser sheet: every live record on Letter sheets, the first sheet used\n"
    "  up to cell 4, as a PDF to print:\n"
    "    keltoadr labels --all --layout sheet-letter --start 5 --output labels.pdf\n"
    "    lp labels.pdf\n"
    "  Holiday cards from a Google Contacts export, in ZIP code order, with the\n"
    "  pieces per ZIP code on standard error and in bundles.csv:\n"
    "    keltoadr labels --from contacts.csv --layout avery-5160 --sort zip \\\n"
    "        --bundles bundles.csv --output cards.pdf\n"
    "\n"
    "Exit status: 0 printed, 1 nobody chosen, a label that fell short, or a\n"
    "printer or file fault, 2 misused (--from a file that cannot be read as\n"
    "addresses, or a KELTO_COUNTRY no country has, included).\n";

// Built on the first call and kept for the life of the program, so the reference stays good for
// Run's usage errors and for LabelsCommand alike.
const launch::CommandSyntax& Syntax() {
  static const launch::CommandSyntax syntax{
      .name = "labels",
      .usage = {"(--match NAME | --all | --from FILE) [--lines postal|record] [--sort name|zip|file [--bundles "
                "FILE]] [--layout LAYOUT [--start N]] [--copies N] [--output FILE|- [--format prn|pdf]] "
                "[--offset RIGHT,DOWN] [--outlines]",
                "--alignment [--layout LAYOUT] [--offset RIGHT,DOWN] --output FILE.pdf|FILE.png"},
      .description = kDescription,
      .options = {{"match", 'm', "NAME",
                   "the people the Records Search lists for NAME: the last names\n"
                   "beginning with it, case ignored (--match sm: Smith, Smyth),\n"
                   "accents as typed on the keyboard (--match mü: Müller)"},
                  {"all", 'a', "", "every live record"},
                  {"from", 'f', "FILE",
                   "the people of a CSV, vCard, abook or LDIF file whom the\n"
                   "import would keep (a company alone too); nothing is stored"},
                  {"layout", 'l', "LAYOUT",
                   "continuous (the default), or for --output FILE.pdf/.png a\n"
                   "sheet: sheet-letter (3 x 10), sheet-a4 (3 x 7), or a maker's\n"
                   "BRAND-PART such as avery-5160 (kelto-render --list-layouts)"},
                  {"lines", 0, "postal|record",
                   "postal (the default): the address as the post reads it;\n"
                   "record: the record's four fields and two empty lines, as\n"
                   "\"Print a label\" prints them"},
                  {"sort", 0, "name|zip|file",
                   "name: index order (the default for --match and --all, and\n"
                   "for --from the order an import's index would give); zip:\n"
                   "the home country's first, by postal code, then by name, with\n"
                   "the pieces per 3- and 5-digit ZIP code (per postcode district\n"
                   "outside the United States) on standard error; file: the\n"
                   "file's order (the default for --from)"},
                  {"bundles", 0, "FILE", "with --sort zip: the pieces per bundle as CSV to FILE"},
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
                   "~/.config/kelto/config, else KELTO_OFFSET)"},
                  {"outlines", 0, "", "on a drawn sheet: each label's outline too, as a preview"},
                  {"alignment", 0, "",
                   "instead of labels, the layout's calibration sheet to --output\n"
                   "FILE.pdf/.png: each label's centre and edges marked and a\n"
                   "ruler, to measure how far the printer puts print off"}},
      .epilogue = kEpilogue};
  return syntax;
}

// Relies on ReadWho having set either from or match: without from, match is there to dereference.
// An empty match is what --all leaves, so it gets words of its own instead of "matches ''";
// --match sm gives "no live record matches 'sm'".
std::string NobodyChosen(const LabelsRequest& request) {
  if (request.from) return "no one in " + *request.from;
  if (request.match->empty()) return "no live record in " + model::DataFilePath(model::kNamesFile);
  return "no live record matches '" + *request.match + "'";
}

// Returns 1 so that a caller can tell the fault and leave in one statement. Run's branch for an
// unreadable address file drops that value and returns 2.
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

// The sort goes on as the request has it, still empty when --sort was not given, so the default
// order is not settled here. match is dereferenced on the same ground as in NobodyChosen: it is
// set whenever from is not.
ChosenPeople ChoosePeople(const LabelsRequest& request, const std::string& home) {
  const LabelChoice choice{request.lines, request.sort, home};
  if (request.from) return ChosenPeople::OfFile(*request.from, choice);
  return ChosenPeople::Matching(*request.match, choice);
}

// The labels made as the people come and sent on as they are made; what
// fell short is added to shortfalls, each label to the bundles of a
// presorted mailing. A drawn output is moved by its drawing, the stream by
// its own bytes.
void Print(const ChosenPeople& people, const LabelsRequest& request, std::ostream& out, LabelShortfalls& shortfalls,
           BundleTally& bundles) {
  // Counted only when asked for: a file of a million codes makes as many
  // bundles.
  auto count = [&](const LabelText& label) {
    // sort is an optional, and an empty one equals no value, so a batch without --sort tallies
    // nothing.
    if (request.sort == LabelSort::Zip) bundles.Add(label);
  };
  // The two outputs exclude each other: this branch returns before a LabelOutput is made, so
  // drawing a PDF or PNG never sets up the stream's destination.
  if (request.Rendered()) {
    LabelDrawing drawing(request, shortfalls);
    people.ForEach([&](const LabelText& label) {
      drawing.Add(label);
      count(label);
    });
    // Reached once the last person has been added; an exception from ForEach passes it by, and the
    // drawing is then left to its destructor.
    return drawing.Close();
  }
  LabelOutput output(request, out);
  // The writer's callback refers to output, so output is declared first and outlives the writer.
  // The constructor throws on an offset to the left, but ReadOffset has already refused one for a
  // request that is not drawn.
  LabelStreamWriter stream(
      request.copies, [&](std::string_view piece) { output.Write(piece); }, &shortfalls, request.offset);
  people.ForEach([&](const LabelText& label) {
    stream.Add(label);
    count(label);
  });
  // Finish has to come before Close: the writer holds back what has not reached 16 KB, and a batch
  // smaller than that goes out whole in this one call. Closed first, the output would miss those
  // labels.
  stream.Finish();
  output.Close();
}

// A presorted mailing's bundles on standard error, and as CSV when asked.
int TellBundles(const LabelsRequest& request, const BundleTally& bundles, std::ostream& err) {
  // Without --sort zip nothing was tallied, so there is nothing to tell and the status stays 0.
  if (request.sort != LabelSort::Zip) return 0;
  err << kName << ": " << bundles.Summary();
  if (!request.bundles) return 0;
  // By now the labels have gone out. A CSV file that cannot be written makes the status 1 but
  // takes no label back, and the summary is already on standard error.
  if (auto problem = WriteWholeFile(*request.bundles, bundles.Csv()))
    return Fault(err, "cannot write " + *request.bundles + ": " + *problem);
  return 0;
}

// Takes no people and no country: the calibration sheet depends on the request alone.
int PrintAlignment(const LabelsRequest& request, std::ostream& err) {
  try {
    // std::system_error is caught before std::exception, its base; the other way round, a failed
    // write would lose the words "cannot write".
    DrawAlignment(request);
  } catch (const std::system_error& e) {
    return Fault(err, std::string("cannot write ") + e.what());
  } catch (const std::exception& e) {
    return Fault(err, e.what());
  }
  return 0;
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  auto read = ReadLabelsRequest(arguments);
  if (auto* problem = std::get_if<std::string>(&read)) return launch::UsageError(kName, Syntax(), *problem, err);
  const auto& request = std::get<LabelsRequest>(read);
  // Leaves before the country check, so a KELTO_COUNTRY no country has does not stop a calibration
  // sheet.
  if (request.alignment) return PrintAlignment(request, err);
  // Asked before anyone is read, since the home country goes into the choice of people and into
  // the tally of bundles. A wrong setting counts as misuse, status 2, not as a fault.
  if (auto unknown = model::UnknownCountrySetting())
    return launch::UsageError(kName, Syntax(), "KELTO_COUNTRY '" + *unknown + "' is no country's ISO 3166 code", err);
  const std::string home = model::HomeCountry();
  sys::MapLargeBlocks();
  // An optional, because the people are made inside the first try block and used in the second.
  // The two are apart so that a failure to read is worded as one and not taken for a printer or
  // output fault.
  std::optional<ChosenPeople> people;
  try {
    people = ChoosePeople(request, home);
  } catch (const sys::Failure& failure) {
    return Fault(err, "cannot read " + model::DataFilePath(model::FailedFile(failure)) + ": " + failure.Message());
  } catch (const PeopleFileError& e) {
    // As the import takes it: a file that is not addresses is misused.
    Fault(err, e.what());
    // Fault's own 1 is dropped on purpose.
    return 2;
  }
  LabelShortfalls shortfalls;
  BundleTally bundles(home);
  try {
    // Asked before Print, so that with nobody chosen no output is set up and no empty printout or
    // file comes of it.
    if (people->Empty()) return Fault(err, NobodyChosen(request) + ": nothing printed");
    // The handlers below run from the particular to the general, with std::exception last because
    // it would also take the std::system_error above it. Each returns 1 at once, even if some
    // labels have already been sent.
    Print(*people, request, out, shortfalls, bundles);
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
  // Told in a statement of its own so that the shortfalls come before the bundles on standard
  // error: as two arguments of std::max the calls could run in either order. The larger status
  // wins, so a shortfall (1) with bundles written well (0) still gives 1.
  const int told = TellShortfalls(shortfalls, err);
  return std::max(told, TellBundles(request, bundles, err));
}

}  // namespace

launch::Subcommand LabelsCommand() { return {Syntax(), "print an address label for each of many people", Run}; }

}  // namespace kelto::keltoadr::batch
