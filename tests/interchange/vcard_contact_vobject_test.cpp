// The vCard writer read by an independent parser: python3-vobject from
// Debian (tools/setup --tests installs it) reads each card written in 3.0
// and 4.0 as the properties the contact holds, escapes and folding undone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "contact_summary.hpp"
#include "interchange/vcard_contact_writer.hpp"
#include "interchange/vcard_properties.hpp"

namespace kelto::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";  // Debian's, where its python3-vobject is

// Each newline becomes a backslash and the letter n, so a value stays on one line and can be
// compared with the lines Parsed cuts at newlines. The step of 2 moves the search past the
// replacement. Backslashes already in the text are not doubled.
std::string Escaped(std::string text) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
  return text;
}

// The separator goes in only once something has been joined, so {"A", "B"} gives A, separator, B,
// while an empty first line adds no separator.
std::string Joined(const std::vector<std::string>& lines, char separator) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : std::string(1, separator)) + line;
  return joined;
}

// The properties the script prints with their values.
constexpr std::string_view kPrinted[] = {"FN",    "NICKNAME", "ORG",  "TITLE", "TEL",
                                         "EMAIL", "URL",      "BDAY", "NOTE",  "UID"};

// What the parser is to print for c: the script's lines, sorted.
std::vector<std::string> Expected(const model::Contact& c) {
  const model::ContactName& n = c.Name;
  // The N line is expected even for a contact without a name, as "N=;;;;"; the properties in the
  // list below are expected only when they hold text.
  std::vector<std::string> lines = {"N=" + n.Family + ";" + n.Given + ";" + n.Additional + ";" + n.Prefix + ";" +
                                    n.Suffix};
  // The pairs hold pointers, so the contact's strings are not copied. Their order doesn't matter,
  // as the lines are sorted at the end.
  for (auto [name, value] : {std::pair{"FN", &n.Formatted},
                             {"NICKNAME", &c.Nickname},
                             {"ORG", &c.Organization},
                             {"TITLE", &c.Title},
                             {"BDAY", &c.Birthday},
                             {"NOTE", &c.Note},
                             {"UID", &c.Uid}}) {
    if (!value->empty()) lines.push_back(std::string(name) + "=" + *value);
  }
  for (const auto& a : c.Addresses) {
    // A street of several lines is joined with newlines, which Escaped turns into visible ones
    // further down. The country code stands in only when the country has no name.
    lines.push_back("ADR=" + Joined(a.StreetLines, '\n') + "|" + a.Locality + "|" + a.Region + "|" + a.PostalCode +
                    "|" + (a.Country.empty() ? a.CountryCode : a.Country));
  }
  for (auto [name, list] : {std::pair{"TEL", &c.Phones}, {"EMAIL", &c.Emails}, {"URL", &c.Urls}}) {
    for (const auto& v : *list) lines.push_back(std::string(name) + "=" + v.Value);
  }
  for (const std::string& line : c.OtherProperties) {
    // The name ends at the first parameter or at the value, whichever comes first: "X-A;TYPE=b:1"
    // gives "X-A".
    std::string name = line.substr(0, line.find_first_of(";:"));
    // A second of a property the script reads (a second NOTE) it prints whole.
    if (std::find(std::begin(kPrinted), std::end(kPrinted), name) != std::end(kPrinted)) {
      lines.push_back(name + "=" + interchange::VcardText(line.substr(line.find(':') + 1)));
      continue;
    }
    // Only the part after a group's dot is put in upper case, so "item1.x-note" is expected as
    // "+item1.X-NOTE". Without a dot the whole name is. The value is left out of these lines: just
    // the property's presence is compared.
    std::size_t dot = name.find('.');
    std::transform(name.begin() + static_cast<std::ptrdiff_t>(dot == std::string::npos ? 0 : dot + 1), name.end(),
                   name.begin() + static_cast<std::ptrdiff_t>(dot == std::string::npos ? 0 : dot + 1),
                   [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
    lines.push_back("+" + name);
  }
  // Escaping comes before sorting because a newline and a backslash sort differently, and the
  // order must be that of the printed lines.
  for (std::string& line : lines) line = Escaped(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Gives one list of lines per card, in the order the script prints them. A line "CARD" opens a new
// list and the lines after it go into that list.
std::vector<std::vector<std::string>> Parsed(const std::string& vcf) {
  // The process number keeps test processes that run at the same time from writing each other's
  // file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vobject-" + std::to_string(getpid()) + ".vcf");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the script is started.
  std::ofstream(file, std::ios::binary) << vcf;
  std::string command =
      std::string(kPython) + " " + KELTO_FIXTURES + "/../interchange/vobject_cards.py " + file.string() + " 2>&1";
  std::vector<std::vector<std::string>> cards;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string line;
  // ch is an int so that EOF differs from the byte 0xFF. Without a pipe the loop doesn't run.
  for (int ch; pipe && (ch = std::fgetc(pipe)) != EOF;) {
    if (ch != '\n') {
      line.push_back(static_cast<char>(ch));
      continue;
    }
    // Error output shares the pipe (2>&1), so a Python error printed before the first card is
    // reported here in its own words.
    if (line == "CARD")
      cards.emplace_back();
    else if (!cards.empty())
      cards.back().push_back(line);
    else
      ADD_FAILURE() << "the parser said: " << line;
    line.clear();
  }
  // pclose waits for the script to end, so the file can be removed afterwards. A pipe that never
  // opened counts as a failure through -1.
  int status = pipe ? pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << "run " << command << " (is python3-vobject installed?) " << line;
  std::filesystem::remove(file);
  return cards;
}

TEST(VcardVobject, AnIndependentParserReadsWhatWasWritten) {
  std::vector<model::Contact> contacts;
  for (const char* fixture : {"vcard30.vcf", "vcard40.vcf", "thunderbird.vcf", "google-new.csv", "outlook.csv"}) {
    for (auto& r : interchange::ReadContacts(ContactFixture(fixture))) contacts.push_back(r.contact);
  }
  // FN is required: the writer makes one, which the parser is to read.
  for (auto& c : contacts) {
    if (c.Name.Formatted.empty()) c.Name.Formatted = c.Organization.empty() ? c.Name.Given : c.Organization;
  }
  // A line long enough to be folded inside a character.
  contacts[0].Note = std::string(70, 'x') + "ééé and on past the fold";
  for (auto version : {interchange::VcardVersion::V3, interchange::VcardVersion::V4}) {
    SCOPED_TRACE(version == interchange::VcardVersion::V3 ? "3.0" : "4.0");
    auto cards = Parsed(interchange::WriteVcardContacts(contacts, version));
    // This has to stop the test, since the loop below uses the contacts' indexes on cards.
    ASSERT_EQ(cards.size(), contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) EXPECT_EQ(cards[i], Expected(contacts[i])) << i;
  }
}

}  // namespace
}  // namespace kelto::test
