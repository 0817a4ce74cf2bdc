#include "interchange/abook_reader.hpp"

#include <map>
#include <optional>
#include <tuple>

#include "interchange/abook_sections.hpp"
#include "interchange/person_builder.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

struct Section {
  int line;
  std::map<std::string, std::string> values;
};

// The section as a person to sink; whether the sink wants more.
bool Finish(const Section& section, const PersonSink& sink) {
  auto value = [&](const char* key) {
    auto it = section.values.find(key);
    return it == section.values.end() ? std::string_view() : std::string_view(it->second);
  };
  Person person;
  std::tie(person.FirstName, person.LastName) = SplitFullName(value("name"));
  person.Street = value("address");
  person.CityStateZip = JoinWithBlanks({value("city"), value("state"), value("zip")});
  return sink(BuildPerson(person, section.line));
}

}  // namespace

void ReadAbook(std::string_view text, const PersonSink& sink) {
  Section section;
  ForEachAbookSection(text, {[&](int line) {
                               section = Section{line, {}};
                             },
                             [&](std::string_view key, std::string_view value) {
                               section.values.emplace(std::string(key), std::string(value));
                             },
                             [&] { return Finish(section, sink); }});
}

}  // namespace kelto::interchange
