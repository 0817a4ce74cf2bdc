#pragma once
// Read people as readable lines, so a test compares what a reader gave with
// what the file holds and a failure shows both:
// "5: José / Muñoz / Calle Mayor 5 / Madrid 28013 (street shortened)".

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <optional>
#include <span>

#include "interchange/formats.hpp"
#include "interchange/read_result.hpp"
#include "text/from_cp437.hpp"

namespace kelto::test {

inline std::string NoteText(const interchange::Note& note) {
  constexpr const char* kKinds[] = {"transliterated", "dropped", "shortened", "missing"};
  return std::string(interchange::FieldLabel(note.field)) + " " + kKinds[static_cast<int>(note.kind)];
}

inline std::string PersonText(const interchange::ReadPerson& p) {
  std::string text = std::to_string(p.line) + ": " + text::Cp437TextToUtf8(p.person.FirstName) + " / " +
                     text::Cp437TextToUtf8(p.person.LastName) + " / " + text::Cp437TextToUtf8(p.person.Street) + " / " +
                     text::Cp437TextToUtf8(p.person.CityStateZip);
  for (std::size_t i = 0; i < p.notes.size(); ++i) text += (i == 0 ? " (" : "; ") + NoteText(p.notes[i]);
  return p.notes.empty() ? text : text + ")";
}

inline std::vector<std::string> PeopleText(const interchange::ReadResult& result) {
  std::vector<std::string> lines;
  for (const auto& p : result.people) lines.push_back(PersonText(p));
  return lines;
}

inline std::string Fixture(const std::string& name) {
  std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no fixture " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A file's bytes and the people they read as.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> people;
};

inline void ExpectReadCases(std::span<const ReadCase> cases, std::optional<interchange::Format> format) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(PeopleText(interchange::ReadAddresses(c.bytes, format)), c.people);
  }
}

}  // namespace kelto::test
