/*
 * Lists the contacts that a name and words find, on standard output. RequestOf settles format and
 * fields first, so a misuse is told before the database is read. Run then reads the contacts,
 * makes the whole text in memory and writes it at once. Notices and faults go to standard error,
 * which keeps the output fit for another program to parse.
 */
#include "keltoadr/batch/list_command.hpp"

#include <ostream>
#include <variant>

#include "keltoadr/batch/contact_search.hpp"
#include "keltoadr/batch/format_option.hpp"
#include "keltoadr/batch/list_format.hpp"
#include "model/file_io.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr list";

constexpr std::string_view kDescription =
    "Lists every live record's contact, in index order, one a line: those whose\n"
    "key begins with NAME as the Records Search finds it (--match), and those\n"
    "each of the WORDS finds as keltoadr query finds them; every one when\n"
    "neither is given. text aligns the fields in columns, tsv separates them by\n"
    "tabs, csv by commas with a header row of the field names, json writes an\n"
    "array of objects (their keys and types are in keltoadr(1) and stay as they\n"
    "are), vcard the whole contacts as vCard 3.0. Several values of a field\n"
    "(e-mail addresses, phones) share its cell, separated by commas. The\n"
    "database is only read.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when a contact was listed, 1 when none matched or the\n"
    "database could not be read, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  // Static, so the text outlives the call and an option's help may refer to it without owning it.
  static const std::string fields =
      "the fields, from " + ListFieldNames(",") + "\n(default: name,emails,phones; json: all)";
  // A copy of the shared option with this command's own help; the shared one stays as it is.
  launch::OptionSyntax format = kFormatOption;
  format.help = "text (the default), tsv, csv, json or vcard";
  return {.name = "list",
          .usage = {"[--match NAME] [--format text|tsv|csv|json|vcard] [--fields F,...] [WORDS...]"},
          .description = kDescription,
          .options = {{"match", 'm', "NAME", "only the records whose key begins with NAME"},
                      format,
                      {"fields", 0, "F,...", fields}},
          .minOperands = 0,
          .maxOperands = -1,
          .epilogue = kEpilogue};
}

struct Request {
  ListFormat format = ListFormat::Text;
  std::vector<std::size_t> fields;
};

// The format and fields asked for, or what is wrong with them.
std::variant<Request, std::string> RequestOf(const launch::Arguments& arguments) {
  Request request;
  if (std::optional<std::string> name = arguments.Value("format")) {
    std::optional<ListFormat> named = ListFormatNamed(*name);
    if (!named) return "unknown format '" + *name + "' (text, tsv, csv, json or vcard)";
    request.format = *named;
  }
  // The default fields depend on the format, so they are taken once it is known, and --fields then
  // replaces them whole.
  request.fields = DefaultListFields(request.format);
  if (std::optional<std::string> names = arguments.Value("fields")) {
    // A vCard carries the whole contact, so a choice of fields is refused instead of silently
    // ignored.
    if (request.format == ListFormat::Vcard) return std::string("--fields does not apply to vcard");
    std::optional<std::vector<std::size_t>> named = ListFieldsNamed(*names);
    if (!named) return "unknown fields '" + *names + "' (" + ListFieldNames(", ") + ")";
    request.fields = *named;
  }
  return request;
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  auto asked = RequestOf(arguments);
  if (const std::string* problem = std::get_if<std::string>(&asked))
    return launch::UsageError(kName, Syntax(), *problem, err);
  const Request& request = std::get<Request>(asked);
  const ContactWords words(arguments.operands);
  // Declared outside the try block because the notice, the list and the status below all use it.
  LiveContacts found;
  try {
    found = ReadLiveContacts(arguments.Value("match"), words);
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
  // A notice, not a fault: the list still follows and the status does not change.
  if (found.rebuilt) err << kName << ": names.ndx is missing or out of date: records in the order a rebuild gives\n";
  const std::string text = WriteList(request.format, request.fields, found);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushed before the stream is tested: a full disk may show only when buffered bytes are really
  // written, and without this the command could return 0 for a list that was cut.
  out.flush();
  if (!out) {
    err << kName << ": standard output: write error\n";
    return 1;
  }
  // Nobody found gives 1, so a script can test the status without reading the output.
  return found.contacts.empty() ? 1 : 0;
}

}  // namespace

launch::Subcommand ListCommand() {
  return {Syntax(), "list the contacts a name or words find, as text, TSV, CSV, JSON or vCards", Run};
}

}  // namespace kelto::keltoadr::batch
