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
  std::optional<Section> person;  // the section being read, when it is a person's
  bool anySection = false, more = true;
  ForEachLine(text, [&](const Line& line) {
    std::string_view t = text::Trim(line.text, text::kBlanksAndBreaks);
    if (t.empty() || t[0] == '#') return true;
    if (t.front() == '[' && t.back() == ']') {
      if (person) more = Finish(*person, sink);
      person.reset();
      anySection = true;
      if (text::AsciiLower(t) != "[format]") person = Section{line.number, {}};
      return more;
    }
    std::size_t eq = t.find('=');
    if (person && eq != std::string_view::npos) {
      person->values.emplace(text::AsciiLower(text::Trim(t.substr(0, eq), text::kBlanksAndBreaks)),
                             std::string(t.substr(eq + 1)));
    }
    return true;
  });
  if (person && more) Finish(*person, sink);
  if (!anySection) throw ReadError(0, "no abook sections in it (no [format] or [0] line)");
}

}  // namespace kelto::interchange
