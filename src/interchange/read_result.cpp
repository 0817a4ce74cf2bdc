/*
 * Tells a skipped person by its notes, and words a read error with its line in front when that is
 * above 0.
 */
#include "interchange/read_result.hpp"

#include <algorithm>

namespace kelto::interchange {

bool ReadPerson::Skipped() const {
  return std::any_of(notes.begin(), notes.end(), [](const Note& n) { return n.kind == Note::Kind::NoLastName; });
}

// The base copies reason before reason_ takes it over by move.
ReadError::ReadError(int line, std::string reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace kelto::interchange
