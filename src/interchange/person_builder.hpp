#pragma once
// From what a file says about a person (UTF-8, as read) to the person a
// record can hold: every reader ends here, so every format trims, converts,
// cuts and reports alike.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "interchange/person.hpp"
#include "interchange/read_result.hpp"

namespace kelto::interchange {

// Each field trimmed of blanks, tabs and line breaks at its ends, converted
// to code page 437 by the one rule (a Transliterated or Dropped note when
// that changed it), cut at its width (a Shortened note). No last name left:
// a NoLastName note, and the person is to be skipped.
ReadPerson BuildPerson(const Person& asRead, int line);

// "Ann Marie Smith" as first "Ann Marie" and last "Smith": split at the last
// blank; a name without a blank is a last name alone.
std::pair<std::string, std::string> SplitFullName(std::string_view name);

// The non-empty parts, trimmed, joined with single blanks: the city field's
// "city state zip".
std::string JoinWithBlanks(std::initializer_list<std::string_view> parts);

}  // namespace kelto::interchange
