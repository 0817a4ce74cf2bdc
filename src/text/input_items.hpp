#pragma once
// The item parsers behind InputNumber and InputText: pure text rules, apart
// from the screen so they can be tested and fuzzed alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelto::text {

struct NumberItem {
  enum class Status { Ok, Redo, Overflow };
  Status status;
  std::int16_t value;
};

// One signed number: blanks ignored, empty gives 0, fractions rounded to the
// nearest integer with halves to even, outside -32768..32767 an overflow.
NumberItem ParseNumberItem(std::string_view entry);

// One text item: leading blanks dropped; quoted, the text between the
// quotes; unquoted, up to a comma with trailing blanks dropped. More than one
// item (a comma outside quotes, text after the closing quote) gives nothing.
std::optional<std::string> ParseTextItem(std::string_view entry);

}  // namespace kelto::text
