/*
 * Answers a mail reader's address lookup from the words on the command line. Run gathers the
 * address lines of the contacts found, then prints one line of free text and the addresses below
 * it. A failure goes to the error stream and leaves the output empty. QueryCommand hands Run and
 * its syntax to the launcher.
 */
#include "keltoadr/batch/query_command.hpp"

#include <ostream>

#include "keltoadr/batch/contact_search.hpp"
#include "keltoadr/batch/email_search.hpp"
#include "model/file_io.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr query";

constexpr std::string_view kDescription =
    "Prints the e-mail addresses of every contact each of the WORDS finds, as a\n"
    "mail reader's query command reads them: a first line that says what was\n"
    "found, then one line per address, the address, the name and the\n"
    "organisation (else the nickname) separated by tabs. A word finds a contact\n"
    "when it begins a word of its name, nickname or organisation, or begins one\n"
    "of its e-mail addresses, case and accents aside (mull finds Müller). The\n"
    "e-mail addresses are kept in the contact store; a database without one has\n"
    "none to give. The database is only read.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when an address was found, 1 when none was or the database\n"
    "could not be read, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  return {.name = "query",
          .usage = {"WORDS..."},
          .description = kDescription,
          .options = {},
          .minOperands = 1,
          .maxOperands = -1,
          .epilogue = kEpilogue};
}

// The words as typed, a space between them, for the first line only; the search itself uses
// ContactWords.
std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

int Run(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  const ContactWords words(arguments.operands);
  // The lines are held back until the search is over, because the count stands in the first line,
  // above them.
  std::string lines;
  std::size_t found = 0;
  bool stored = false;
  try {
    // One call brings the lines of one contact, which may be several: two contacts with three
    // addresses give found 2 and three lines.
    stored = ForEachEmailLines(words, [&](std::string_view more) {
      ++found;
      lines += more;
    });
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
    return 1;
  }
  const std::string asked = "'" + Joined(arguments.operands) + "'";
  // Even without a result a first line is printed, since the reader takes that line as the message
  // and not as an address.
  if (!stored)
    out << "keltoadr: no e-mail addresses are kept here (no contact store) for " << asked << "\n";
  else if (lines.empty())
    out << "keltoadr: no e-mail address found for " << asked << "\n";
  else
    out << "keltoadr: " << found << (found == 1 ? " contact" : " contacts") << " found for " << asked << "\n" << lines;
  out.flush();
  // Output that could not be written gives status 1 even when addresses were found.
  if (!out) return 1;
  return lines.empty() ? 1 : 0;
}

}  // namespace

launch::Subcommand QueryCommand() {
  return {Syntax(), "print the e-mail addresses the words find, as a mail reader's query reads them", Run};
}

}  // namespace kelto::keltoadr::batch
