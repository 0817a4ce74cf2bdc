/*
 * Turns a typed name into the slot of one record. ChooseByName collects the matches, answers at
 * once when there are none or just one, and otherwise prints a numbered list and asks. Each match
 * carries its text as a copy made under the lock, so the list and the question need nothing more
 * from the database.
 */
#include "keltoadr/batch/contact_choice.hpp"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "model/name_match.hpp"
#include "model/shared_database.hpp"
#include "text/ascii.hpp"
#include "text/from_cp437.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

struct Match {
  std::int16_t slot;
  std::string shown;  // "Smith, John, 123 Main St, Springfield IL 62701" in UTF-8
};

std::vector<Match> Matches(model::DatabaseFiles& files, std::string_view name) {
  std::vector<Match> matches;
  const bool held = model::WithDatabase(files, [&](model::HeldDatabase& db) {
    const model::DatabaseFiles& fresh = db.Files();
    for (const model::IndexEntry& entry : model::MatchingEntries(fresh.Index, text::Utf8ToCp437(name).text))
      matches.push_back({entry.RecordNo, ShownRecord(fresh.Names.Read(entry.RecordNo))});
  });
  // Thrown rather than returned as an empty list, which ChooseByName would report as NoMatch.
  if (!held) throw model::DatabaseBusy();
  return matches;
}

// The number the user types, 1 to count; 0 for none.
std::size_t AskNumber(Conversation& talk, std::size_t count) {
  for (;;) {
    talk.out << "Which one (1-" << count << ", Enter for none)? " << std::flush;
    std::string line;
    // End of input counts as Enter; asking again would loop forever.
    if (!std::getline(talk.in, line)) return 0;
    const std::string_view answer = text::Trim(line);
    if (answer.empty()) return 0;
    std::size_t number = 0;
    const char* end = answer.data() + answer.size();
    // The whole answer must be digits: "2x" stops at the x and is asked again. A number too big
    // for size_t is read to its end but leaves number at 0, so the range test below refuses it.
    if (std::from_chars(answer.data(), end, number).ptr != end) continue;
    if (number >= 1 && number <= count) return number;
  }
}

}  // namespace

std::string ShownRecord(const model::AddressRecord& record) {
  std::string shown;
  for (std::string_view field : {std::string_view(record.LastName), std::string_view(record.FirstName),
                                 std::string_view(record.Street), std::string_view(record.CityStateZip)}) {
    std::string_view trimmed = text::Trim(field);
    // An empty field is left out with its separator: without a street the text reads "Smith, John,
    // Springfield IL 62701".
    if (trimmed.empty()) continue;
    if (!shown.empty()) shown += ", ";
    text::AppendCp437AsUtf8(shown, trimmed);
  }
  return shown;
}

ChosenSlot ChooseByName(model::DatabaseFiles& files, std::string_view name, Conversation& talk) {
  const std::vector<Match> matches = Matches(files, name);
  if (matches.empty()) return {Choice::NoMatch, 0};
  if (matches.size() == 1) return {Choice::Chosen, matches.front().slot};
  talk.out << matches.size() << " names begin with " << name << ":\n";
  for (std::size_t i = 0; i < matches.size(); ++i) talk.out << "  " << i + 1 << "  " << matches[i].shown << "\n";
  // Tested after the list is printed, so that a user without a terminal still sees which names to
  // tell apart.
  if (!talk.terminal) {
    talk.out << "keltoadr: no terminal to choose on: give more of the name\n";
    return {Choice::NotChosen, 0};
  }
  const std::size_t number = AskNumber(talk, matches.size());
  if (number == 0) return {Choice::NotChosen, 0};
  return {Choice::Chosen, matches[number - 1].slot};
}

}  // namespace kelto::keltoadr::batch
