#include "interchange/person_builder.hpp"

#include "model/index.hpp"
#include "text/to_cp437.hpp"

namespace kelto::interchange {
namespace {

bool HasChange(const Cp437Text& text, Cp437Change::Kind kind) {
  for (const Cp437Change& c : text.changes) {
    if (c.kind == kind) return true;
  }
  return false;
}

// One field into person; its notes appended.
void BuildField(Field field, std::string_view asRead, int line, ReadPerson& into) {
  std::size_t width = FieldWidth(field);
  Cp437Text converted = Utf8ToCp437(asRead, width);
  std::string stored(TrimBlanks(converted.text));
  bool shortened = stored.size() > width;
  if (shortened) stored = std::string(addr::TrimTrailingSpaces(std::string_view(stored).substr(0, width)));
  auto note = [&](Note::Kind kind) { into.notes.push_back({kind, field, line, std::string(asRead), stored}); };
  if (HasChange(converted, Cp437Change::Kind::Transliterated)) note(Note::Kind::Transliterated);
  if (HasChange(converted, Cp437Change::Kind::Dropped)) note(Note::Kind::Dropped);
  if (shortened) note(Note::Kind::Shortened);
  into.person[field] = std::move(stored);
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

ReadPerson BuildPerson(const Person& asRead, int line) {
  ReadPerson result;
  result.line = line;
  for (Field f : kFields) BuildField(f, TrimBlanks(asRead[f]), line, result);
  if (result.person.LastName.empty()) {
    result.notes.push_back({Note::Kind::NoLastName, Field::LastName, line, std::string(TrimBlanks(asRead.LastName)), ""});
  }
  return result;
}

std::pair<std::string, std::string> SplitFullName(std::string_view name) {
  name = TrimBlanks(name);
  std::size_t blank = name.find_last_of(" \t");
  if (blank == std::string_view::npos) return {"", std::string(name)};
  return {std::string(TrimBlanks(name.substr(0, blank))), std::string(name.substr(blank + 1))};
}

std::string JoinWithBlanks(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) {
    part = TrimBlanks(part);
    if (part.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

}  // namespace kelto::interchange
