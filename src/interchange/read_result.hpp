#pragma once
// What a reader gives back: the people of a file with where each starts and
// what was changed on the way in, or a ReadError for a file that cannot be
// read as addresses.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "interchange/person.hpp"

namespace kelto::interchange {

struct Note {
  enum class Kind {
    Transliterated,  // letters code page 437 lacks written with the nearest it has
    Dropped,         // characters without a fallback left out
    Shortened,       // cut at the field's width
    NoLastName,      // the person has no last name and is skipped
  };
  Kind kind;
  Field field;
  int line;            // where the person starts in the file, from 1
  std::string asRead;  // the field as the file has it, UTF-8
  std::string stored;  // what it became, code page 437
};

struct ReadPerson {
  Person person;  // code page 437, each field within its width
  int line = 0;   // where the person starts in the file, from 1
  std::vector<Note> notes;
  bool Skipped() const;  // no last name: not to be imported
};

struct ReadResult {
  std::vector<ReadPerson> people;  // in file order, the skipped ones too
  bool windows1252 = false;        // the file was not UTF-8 and was read as Windows-1252
};

// Where a reader hands each person as soon as it is read, so that a file's
// people need not all be held at once; false asks it to read no further.
using PersonSink = std::function<bool(ReadPerson&&)>;

// The file is not addresses in the format: empty, binary, a quote left open.
// line is 0 when the fault is the file's as a whole.
class ReadError : public std::runtime_error {
 public:
  ReadError(int line, std::string reason);
  int Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

}  // namespace kelto::interchange
