#include "interchange/abook_reader.hpp"

#include <map>
#include <optional>
#include <tuple>

#include "interchange/input_text.hpp"
#include "interchange/person_builder.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

struct Section {
  int line;
  std::map<std::string, std::string> values;
};

void Finish(const Section& section, ReadResult& result) {
  auto value = [&](const char* key) {
    auto it = section.values.find(key);
    return it == section.values.end() ? std::string_view() : std::string_view(it->second);
  };
  Person person;
  std::tie(person.FirstName, person.LastName) = SplitFullName(value("name"));
  person.Street = value("address");
  person.CityStateZip = JoinWithBlanks({value("city"), value("state"), value("zip")});
  result.people.push_back(BuildPerson(person, section.line));
}

}  // namespace

ReadResult ReadAbook(std::string_view text) {
  ReadResult result;
  std::optional<Section> person;  // the section being read, when it is a person's
  bool anySection = false;
  for (const Line& line : SplitLines(text)) {
    std::string_view t = text::Trim(line.text, text::kBlanksAndBreaks);
    if (t.empty() || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      if (person) Finish(*person, result);
      person.reset();
      anySection = true;
      if (text::AsciiLower(t) != "[format]") person = Section{line.number, {}};
      continue;
    }
    std::size_t eq = t.find('=');
    if (person && eq != std::string_view::npos) {
      person->values.emplace(text::AsciiLower(text::Trim(t.substr(0, eq), text::kBlanksAndBreaks)),
                             std::string(t.substr(eq + 1)));
    }
  }
  if (person) Finish(*person, result);
  if (!anySection) throw ReadError(0, "no abook sections in it (no [format] or [0] line)");
  return result;
}

}  // namespace kelto::interchange
