/*
 * Makes the person a record can hold and notes what was changed or lost on the way. BuildPerson
 * sends each field through BuildField, which stores the text and adds its notes to the same
 * result, and then looks at the last name that came out. SplitFullName and JoinWithBlanks work on
 * the text before that conversion.
 */
#include "interchange/person_builder.hpp"

#include "model/index.hpp"
#include "text/ascii.hpp"
#include "text/to_cp437.hpp"

namespace kelto::interchange {
namespace {

bool HasChange(const text::Cp437Text& text, text::Cp437Change::Kind kind) {
  for (const text::Cp437Change& c : text.changes) {
    if (c.kind == kind) return true;
  }
  return false;
}

// One field into person; its notes appended.
void BuildField(Field field, std::string_view asRead, int line, ReadPerson& into) {
  std::size_t width = FieldWidth(field);
  text::Cp437Text converted = text::Utf8ToCp437(asRead, width);
  // Trimmed again after the conversion and before measuring, so that blanks at the ends do not
  // count as too long.
  std::string stored(text::Trim(converted.text, text::kBlanksAndBreaks));
  bool shortened = stored.size() > width;
  // The cut can fall just after a blank: "Ann Marie Smith" at width 10 leaves "Ann Marie ", which
  // becomes "Ann Marie".
  if (shortened) stored = std::string(text::TrimEnd(std::string_view(stored).substr(0, width)));
  auto note = [&](Note::Kind kind) { into.notes.push_back({kind, field, line, std::string(asRead), stored}); };
  if (HasChange(converted, text::Cp437Change::Kind::Transliterated)) note(Note::Kind::Transliterated);
  if (HasChange(converted, text::Cp437Change::Kind::Dropped)) note(Note::Kind::Dropped);
  if (shortened) note(Note::Kind::Shortened);
  // stored is moved away last, because the notes above copy it.
  into.person[field] = std::move(stored);
}

}  // namespace

ReadPerson BuildPerson(const Person& asRead, int line) {
  ReadPerson result;
  result.line = line;
  for (Field f : kFields) BuildField(f, text::Trim(asRead[f], text::kBlanksAndBreaks), line, result);
  // Tests the converted name, so one that had text in the file but nothing left after conversion
  // counts as missing too.
  if (result.person.LastName.empty()) {
    result.notes.push_back({Note::Kind::NoLastName, Field::LastName, line,
                            std::string(text::Trim(asRead.LastName, text::kBlanksAndBreaks)), ""});
  }
  return result;
}

std::pair<std::string, std::string> SplitFullName(std::string_view name) {
  name = text::Trim(name, text::kBlanksAndBreaks);
  // The name is already trimmed, so the last blank has text after it and the last name is not
  // empty.
  std::size_t blank = name.find_last_of(" \t");
  if (blank == std::string_view::npos) return {"", std::string(name)};
  return {std::string(text::Trim(name.substr(0, blank), text::kBlanksAndBreaks)), std::string(name.substr(blank + 1))};
}

std::string JoinWithBlanks(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) {
    part = text::Trim(part, text::kBlanksAndBreaks);
    // Skipping empty parts avoids double blanks: "Boise", "", "83702" give "Boise 83702".
    if (part.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

}  // namespace kelto::interchange
